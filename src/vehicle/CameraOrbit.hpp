#pragma once
// The player looks round: dragging the look area (the finger, or the mouse
// with its button held) or the gamepad's right stick turns the view by
// `yaw` (degrees, positive to the right) and tilts it by `pitch` (degrees,
// positive up). The chase camera swings round the truck by them; in the
// cab (CabinCamera) the driver turns the head by them. While the truck
// stands still the view stays where the player left it (a free look
// round); once it drives and `returnDelay` seconds have passed without
// input, it swings back ahead at `returnRate` degrees per second. The yaw
// turns all the way round (`yawLimit` 180 or more) or stops at ±`yawLimit`;
// the pitch stays within `pitchMin`..`pitchMax`.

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
  float movingKmh = 2.f;     // the truck drives above this speed
  float yawLimit = 180.f;    // degrees; 180 or more: all the way round
  float pitchMin = -35.f;    // degrees
  float pitchMax = 12.f;     // degrees
  float yaw = 0.f;           // reading (settable)
  float pitch = 0.f;         // reading (settable)
  float sinceInput = 1e6f;   // s since the last input (dumped)

  void update() override;

 private:
  bool truckMoving() const;
};

}  // namespace boleia
