#pragma once
// The driver's control settings: how fast the on-screen button axes rise
// (sensitivity) and fall back (gravity), and how much the device's tilt
// steers.

#include "platform/core/Component.hpp"

namespace boleia {

class DrivingSettings : public Component {
 public:
  float buttonSensitivity = 3.f;  // units per second
  float buttonGravity = 3.f;      // units per second
  float tiltSensitivity = 1.f;
};

}  // namespace boleia
