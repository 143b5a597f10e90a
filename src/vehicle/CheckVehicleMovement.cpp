/*
 * Start takes the rigid body from this component's own object, replacing whatever the scene set;
 * each frame its speed then decides whether the target is active.
 */
#include "vehicle/CheckVehicleMovement.hpp"

#include "platform/core/Reflection.hpp"
#include "platform/physics/RigidBody.hpp"

namespace boleia {

BOLEIA_COMPONENT(CheckVehicleMovement) {
  t.field("objectToDisable", &CheckVehicleMovement::objectToDisable);
  t.field("vehicleRigidbody", &CheckVehicleMovement::vehicleRigidbody);
  t.field("minVelocity", &CheckVehicleMovement::minVelocity);
}

void CheckVehicleMovement::start() {
  vehicleRigidbody = gameObject().getComponent<RigidBody>();
}

void CheckVehicleMovement::update() {
  RigidBody* rb = vehicleRigidbody.get();
  GameObject* target = objectToDisable.get();
  if (!rb || !target) return;
  const bool standing = glm::length(rb->velocity()) <= minVelocity;
  // Acts on a change only, so a target already in the right state is left alone.
  if (target->activeSelf() != standing) target->setActive(standing);
}

}  // namespace boleia
