#pragma once
// A truck's build as data: body, axles, wheels and the drivetrain parts.
// The two tractors below follow published figures of 12.7-litre class
// trucks; the scenes pick one by name.

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "packages/vehicle/Brakes.hpp"
#include "packages/vehicle/EngineModel.hpp"
#include "packages/vehicle/Gearbox.hpp"
#include "packages/vehicle/Steering.hpp"

namespace boleia::vehicle {

struct AxleSpec {
  float z = 0.f;          // along the body, from the body's origin, m (+ forward)
  float halfTrack = 1.f;  // m
  bool steered = false;
  bool driven = false;
  bool handbrake = false;
};

struct TruckConfig {
  std::string name;
  float mass = 8200.f;
  // The body's origin sits `originHeight` above the road at rest; the
  // centre of mass is given from that origin.
  float originHeight = 1.f;
  glm::vec3 centerOfMass{0.f};
  glm::vec3 bodySize{2.5f, 1.2f, 6.f};
  glm::vec3 bodyCenter{0.f, 0.3f, 0.f};
  std::vector<AxleSpec> axles;
  float wheelRadius = 0.52f;  // 315/80 R22.5 rolling radius
  float wheelMass = 110.f;
  float suspensionTravel = 0.3f;
  float spring = 250000.f;    // N/m per wheel
  float damper = 22000.f;     // N·s/m per wheel
  float antiRoll = 120000.f;  // N/m per axle
  float dragArea = 6.2f;      // Cd·A, m²
  float rollingResistance = 0.0065f;
  // The drivetrain's own drag at the wheels (bearings, gear and axle oil),
  // on top of the engine's: a + b·speed, N.
  float drivelineDrag = 150.f;
  float drivelineDragPerSpeed = 10.f;  // N per m/s
  float speedLimitKmh = 90.f;
  float reverseLimitKmh = 8.f;  // the box's reverse speed limit
  float fuelCapacity = 400.f;
  // A retarder on the driveline, in stages the driver steps through: each
  // stage brakes the driven wheels together with this torque while the
  // accelerator is up (fading out below `retarderFadeKmh`). None: 0 stages.
  int retarderStages = 0;
  float retarderTorquePerStage = 0.f;  // N·m at the driven wheels together
  float retarderFadeKmh = 10.f;
  EngineParams engine;
  GearboxParams gearbox;
  BrakeParams brakes;
  SteeringParams steering;

  float wheelbase() const;
};

const TruckConfig& tractor4x2();
const TruckConfig& tractor6x2();
// A 4 t six-wheeler with four driven wheels, the layout of the trucks in
// the peer engine's benchmark: the fleet benchmarks drive twenty of them.
const TruckConfig& light6x4();
// "4x2", "6x2" or "6x4-light"; null for other names.
const TruckConfig* truckConfig(std::string_view name);

}  // namespace boleia::vehicle
