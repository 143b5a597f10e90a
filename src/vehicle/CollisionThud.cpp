/*
 * Turns the impulse of each new contact into the volume of one thud, or into silence when it is
 * too weak.
 */
#include "vehicle/CollisionThud.hpp"

#include <algorithm>

#include "packages/vehicle/VehicleController.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/physics/PhysicsTypes.hpp"
#include "platform/physics/RigidBody.hpp"

namespace boleia {

BOLEIA_COMPONENT(CollisionThud) {
  t.field("vehicle", &CollisionThud::vehicle);
  t.field("source", &CollisionThud::source);
  t.field("played", &CollisionThud::played);
  t.field("minImpulse", &CollisionThud::minImpulse);
  t.field("fullImpulse", &CollisionThud::fullImpulse);
  t.field("lastImpulse", &CollisionThud::lastImpulse);
}

void CollisionThud::onCollisionEnter(const Collision& collision) {
  const VehicleController* v = vehicle.get();
  const RigidBody* body = v ? v->rigidBody() : nullptr;
  if (!body) return;
  // Stored before the threshold test, so the reading also shows blows too weak to be heard.
  lastImpulse = body->collisionImpulse(collision);
  if (lastImpulse < minImpulse) return;
  // An impulse of 30000 with the default 60000 gives 0.5, while 3000 gives 0.05 and is raised to
  // 0.2. The divisor never drops below minImpulse, even if fullImpulse is set lower.
  playOnce(std::clamp(lastImpulse / std::max(fullImpulse, minImpulse), 0.2f, 1.f));
}

}  // namespace boleia
