#include "vehicle/GamepadRumble.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/physics/PhysicsTypes.hpp"
#include "platform/physics/RigidBody.hpp"

namespace boleia {

BOLEIA_COMPONENT(GamepadRumble) {
  t.field("minImpulse", &GamepadRumble::minImpulse);
  t.field("fullImpulse", &GamepadRumble::fullImpulse);
  t.field("seconds", &GamepadRumble::seconds);
  t.field("lastStrength", &GamepadRumble::lastStrength);
}

void GamepadRumble::onCollisionEnter(const Collision& collision) {
  const RigidBody* body = gameObject().getComponent<RigidBody>();
  if (!body) return;
  const float impulse = body->collisionImpulse(collision);
  if (impulse < minImpulse) return;
  lastStrength = std::clamp(impulse / std::max(fullImpulse, minImpulse), 0.2f, 1.f);
  engine().input().rumble(lastStrength, lastStrength * 0.6f, seconds);
}

}  // namespace boleia
