#pragma once
// Turns its object about the depth axis (into the screen) at a steady
// speed, as a loading disc or a wheel icon does; the angle it keeps
// overwrites any other rotation every frame.

#include "platform/core/Component.hpp"

namespace boleia {

class Rotation : public Component {
 public:
  float rotY = 0.f;           // the current angle, degrees
  float RotationSpeed = 0.f;  // degrees per second
  bool ClockwiseRotation = false;

  void update() override;
};

}  // namespace boleia
