#pragma once
// The gamepad rumbles when the truck hits something, as hard as the blow
// (the impulse as the thud measures it: reduced mass times closing speed):
// nothing below `minImpulse`, full strength from `fullImpulse`, for
// `seconds`. It sits on the truck's body, which hears the collisions.

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class RigidBody;

class GamepadRumble : public Component {
 public:
  float minImpulse = 3000.f;    // N·s
  float fullImpulse = 60000.f;  // N·s
  float seconds = 0.25f;
  float lastStrength = 0.f;  // reading: the last rumble asked, 0..1

  void onCollisionEnter(const Collision& collision) override;
};

}  // namespace boleia
