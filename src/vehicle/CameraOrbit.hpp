#pragma once
// The player turns the chase camera round the truck: dragging the look
// area (the finger, or the mouse with its button held) or the gamepad's
// right stick swings it by `orbitYaw`; let go for `returnDelay` seconds and
// it swings back behind the truck at `returnRate` degrees per second.

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class ChaseCamera;
class TouchLookArea;

class CameraOrbit : public Component {
 public:
  ComponentRef<ChaseCamera> camera;
  ComponentRef<TouchLookArea> lookArea;
  float stickRate = 120.f;   // degrees per second at full stick
  float returnDelay = 1.5f;  // s without input before it swings back
  float returnRate = 90.f;   // degrees per second
  float sinceInput = 1e6f;   // s since the last input (dumped)

  void update() override;
};

}  // namespace boleia
