/*
 * Assembles a truck in one call: it looks up the configuration, creates an inactive root, adds
 * collider, body, wheels and controller, then activates the whole. The returned reference is to an
 * object created through the engine.
 */
#include "packages/vehicle/TruckBuilder.hpp"

#include <glm/gtc/quaternion.hpp>

#include "packages/vehicle/TruckConfig.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/WheelCollider.hpp"

namespace boleia {

GameObject& buildTruck(Engine& engine, std::string name, std::string_view config, glm::vec3 roadPosition,
                       float yawDegrees) {
  const vehicle::TruckConfig* c = vehicle::truckConfig(config);
  // An unknown name falls back to the 4x2 dimensions and mass.
  if (!c) c = &vehicle::tractor4x2();
  GameObject& truck = engine.createObject(std::move(name));
  // Off while it is put together: the controller wakes with its
  // configuration set, not the default one.
  truck.setActive(false);
  truck.setTag("Truck");
  // The given position is a point on the road; the origin is raised above it by the configured
  // height.
  truck.transform().setPosition(roadPosition + glm::vec3(0, c->originHeight, 0));
  truck.transform().setRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
  auto& box = truck.addComponent<BoxCollider>();
  box.size = c->bodySize;
  box.center = c->bodyCenter;
  truck.addComponent<RigidBody>().mass = c->mass;
  // Mount height: the wheel touches the road at half travel.
  const float mountY = -c->originHeight + c->wheelRadius + c->suspensionTravel * 0.5f;
  // Numbering runs on across axles, two per axle with the negative x side first: on the 4x2, Roda0
  // sits at x -1.02 and Roda1 at 1.02, both at z 1.85.
  int i = 0;
  for (const vehicle::AxleSpec& a : c->axles) {
    for (float side : {-1.f, 1.f}) {
      GameObject& w = engine.createObject("Roda" + std::to_string(i++), &truck);
      w.addComponent<WheelCollider>().center = {side * a.halfTrack, mountY, a.z};
    }
  }
  auto& vc = truck.addComponent<VehicleController>();
  vc.config = std::string(config);
  vc.fuelCapacity = c->fuelCapacity;
  vc.fuel = c->fuelCapacity;
  truck.setActive(true);
  return truck;
}

}  // namespace boleia
