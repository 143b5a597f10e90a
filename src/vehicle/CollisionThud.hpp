#pragma once
// A thud when the truck hits something, as loud as the blow: the impulse
// is the truck's mass (with the other body's, their reduced mass) times the
// closing speed along the contact's normal. Below `minImpulse` (a brush, a
// kerb) nothing is heard; from `fullImpulse` on it is at full volume. It
// sits on the truck's body, which hears the collisions.

#include "vehicle/TruckSound.hpp"

namespace boleia {

class CollisionThud : public TruckSound {
 public:
  float minImpulse = 3000.f;    // N·s
  float fullImpulse = 60000.f;  // N·s
  float lastImpulse = 0.f;      // reading: the last blow's, N·s

  void onCollisionEnter(const Collision& collision) override;
};

}  // namespace boleia
