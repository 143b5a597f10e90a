#pragma once
// A road sign that stands (kinematic) until the player hits it, then falls
// under physics and is put back upright where it stood `resetTime` seconds
// of game time after the hit. Every hit by the player schedules a reset of
// its own, so a sign hit twice is reset twice.

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"

namespace boleia {

class RigidBody;

class PlacaColisao : public Component {
 public:
  glm::vec3 startPosition{0.f};
  float resetTime = 2.f;
  ComponentRef<RigidBody> rigidBody;

  void start() override;
  void onCollisionEnter(const Collision& collision) override;

 private:
  void ResetSign();
  Sequence resetLater(float seconds);
};

}  // namespace boleia
