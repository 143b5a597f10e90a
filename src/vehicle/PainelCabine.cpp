/*
 * Stores the resting angles of three dashboard parts in start(), then each frame sets every part
 * to rest plus an offset read from the truck. Offsets are added to the stored angles and not to
 * the current ones, so turns do not build up.
 */
#include "vehicle/PainelCabine.hpp"

#include <algorithm>

#include "packages/vehicle/VehicleController.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

BOLEIA_COMPONENT(PainelCabine) {
  t.field("vehicle", &PainelCabine::vehicle);
  t.field("rpmNeedle", &PainelCabine::rpmNeedle);
  t.field("fuelNeedle", &PainelCabine::fuelNeedle);
  t.field("steeringWheel", &PainelCabine::steeringWheel);
  t.field("rpmFactor", &PainelCabine::rpmFactor);
  t.field("fuelFactor", &PainelCabine::fuelFactor);
  t.field("steeringRatio", &PainelCabine::steeringRatio);
  t.field("wheelAngle", &PainelCabine::wheelAngle);
}

namespace {
glm::vec3 restOf(const ObjectRef<>& ref) {
  const GameObject* o = ref.get();
  return o ? o->transform().localEulerAngles() : glm::vec3(0.f);
}
// Turned about its depth axis by `degrees` from `rest`.
void turn(const ObjectRef<>& ref, const glm::vec3& rest, float degrees) {
  if (GameObject* o = ref.get()) o->transform().setLocalEulerAngles({rest.x, rest.y, rest.z + degrees});
}
}  // namespace

void PainelCabine::start() {
  rpmRest_ = restOf(rpmNeedle);
  fuelRest_ = restOf(fuelNeedle);
  wheelRest_ = restOf(steeringWheel);
}

void PainelCabine::update() {
  const VehicleController* v = vehicle.get();
  if (!v) return;
  turn(rpmNeedle, rpmRest_, v->engineRpm * rpmFactor);
  // Fuel 50 of 100 gives 0.5, so -45 degrees at the default fuelFactor. A capacity of zero reads
  // as empty, which avoids a division by zero.
  const float full = v->fuelCapacity > 0.f ? std::clamp(v->fuel / v->fuelCapacity, 0.f, 1.f) : 0.f;
  turn(fuelNeedle, fuelRest_, full * fuelFactor);
  // Turning right turns the wheel clockwise as the driver sees it.
  wheelAngle = v->steerAngle * steeringRatio;
  // A steerAngle of 10 at ratio 16 gives a wheelAngle of 160, applied as -160 about z.
  turn(steeringWheel, wheelRest_, -wheelAngle);
}

}  // namespace boleia
