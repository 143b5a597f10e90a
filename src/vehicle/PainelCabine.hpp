#pragma once
// The cab's own dashboard, seen from the driver's seat: the rev counter's
// and the fuel gauge's needles turned about their depth axis from their
// rest angles (`rpmFactor` degrees per rpm, `fuelFactor` degrees for a full
// tank), and the steering wheel turned about its column by the front
// wheels' angle times `steeringRatio`. The speedometer's needle is a
// Velocimetro of its own. Every frame, from the truck's VehicleController.

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class VehicleController;

class PainelCabine : public Component {
 public:
  ComponentRef<VehicleController> vehicle;
  ObjectRef<> rpmNeedle;
  ObjectRef<> fuelNeedle;
  ObjectRef<> steeringWheel;
  float rpmFactor = -0.09f;    // degrees per rpm
  float fuelFactor = -90.f;    // degrees from empty to full
  float steeringRatio = 16.f;  // wheel turns per front-wheel turn
  float wheelAngle = 0.f;      // reading: degrees the steering wheel is turned

  void start() override;
  void update() override;

 private:
  glm::vec3 rpmRest_{0.f}, fuelRest_{0.f}, wheelRest_{0.f};
};

}  // namespace boleia
