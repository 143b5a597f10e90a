#include "vehicle/CollisionThud.hpp"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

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
  float mass = body->mass;
  if (collision.rigidBody && !collision.rigidBody->isKinematic && collision.rigidBody->mass > 0.f)
    mass = mass * collision.rigidBody->mass / (mass + collision.rigidBody->mass);
  const glm::vec3 dv = collision.relativeVelocity;
  float closing = glm::length(dv);
  if (collision.contactCount > 0) closing = std::fabs(glm::dot(dv, collision.contacts[0].normal));
  lastImpulse = mass * closing;
  if (lastImpulse < minImpulse) return;
  playOnce(std::clamp(lastImpulse / std::max(fullImpulse, minImpulse), 0.2f, 1.f));
}

}  // namespace boleia
