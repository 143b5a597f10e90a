#pragma once
// The gamepad rumbles when the truck hits something, as hard as the blow
// (the impulse as the thud measures it: reduced mass times closing speed):
// nothing below `minImpulse`, full strength from `fullImpulse`, for
// `seconds`. On rough ground (the `roughness` of what the GroundSurface
// reads under the truck: grass, mud) it trembles as long as the truck rolls
// there, harder with speed up to `roughFullKmh`; a blow's rumble is not cut
// short by it. It sits on the truck's body, which hears the collisions.

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class GroundSurface;
class RigidBody;

class GamepadRumble : public Component {
 public:
  ComponentRef<GroundSurface> ground;
  float minImpulse = 3000.f;    // N·s
  float fullImpulse = 60000.f;  // N·s
  float seconds = 0.25f;
  float roughFullKmh = 40.f;  // rough ground rumbles hardest from this speed
  float lastStrength = 0.f;   // reading: the last blow's rumble asked, 0..1
  float roughStrength = 0.f;  // reading: the rough ground's rumble now, 0..1
  float blowLeft = 0.f;       // reading: s the last blow's rumble still runs

  void awake() override;
  void update() override;
  void onCollisionEnter(const Collision& collision) override;

 private:
  float sinceRoughAsk_ = 1e6f;
};

}  // namespace boleia
