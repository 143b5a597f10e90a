#pragma once
// The chase camera: on the camera's object, it follows `target` from
// `followDistance` behind and `height` above, easing toward that spot
// (`smoothing` per second), looks at the truck, and never goes below the
// ground under it (`groundClearance`). What stands between the truck and
// that spot (a canopy, a booth, a building) pulls it in in front of it: a
// ball of `collisionRadius` cast from the point it looks at towards it.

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

  void start() override { snap_ = true; }
  void lateUpdate() override;

 private:
  bool snap_ = true;
  std::vector<RaycastHit> hits_;  // reused every frame
};

}  // namespace boleia
