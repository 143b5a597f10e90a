#pragma once
// The chase camera: on the camera's object, it follows `target` from
// `followDistance` behind and `height` above, easing toward that spot
// (`smoothing` per second), looks at the truck, and never goes below the
// ground under it (`groundClearance`). What stands between the truck and
// that spot (a canopy, a booth, a building) pulls it in in front of it: a
// ball of `collisionRadius` cast from the point it looks at towards it.
// In a turn it looks ahead into it: the point it looks at moves to the
// side the truck turns by `turnLookAhead` metres per rad/s of yaw rate
// (eased at `smoothing`, at most `maxTurnLook`). `orbitYaw` swings the
// spot round the truck (degrees; positive takes the camera to the truck's
// left, so the view turns right, as a drag to the right does; CameraOrbit sets
// it from the player's input), and `orbitPitch` tilts the view (degrees,
// positive up: the camera goes down round the point it looks at). Enabled
// again (back from the cab), it starts in its place at once.

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/PhysicsTypes.hpp"

namespace boleia {

class ChaseCamera : public Component {
 public:
  ObjectRef<> target;
  float followDistance = 9.f;
  float height = 3.5f;
  float lookHeight = 1.5f;  // above the truck's origin
  float smoothing = 4.f;    // 1/s; 0 snaps
  float groundClearance = 0.5f;
  float collisionRadius = 0.4f;  // metres kept clear round the camera
  float turnLookAhead = 8.f;     // m per rad/s of yaw rate
  float maxTurnLook = 3.f;       // m
  float orbitYaw = 0.f;          // degrees round the truck from behind it
  float orbitPitch = 0.f;        // degrees the view tilts up
  float turnLook = 0.f;          // m to the side the camera looks now (dumped)

  void start() override { snap_ = true; }
  void onEnable() override { snap_ = true; }
  void lateUpdate() override;

 private:
  bool snap_ = true;
  std::vector<RaycastHit> hits_;  // reused every frame
};

}  // namespace boleia
