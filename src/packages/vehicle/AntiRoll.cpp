/*
 * Turns the difference in suspension travel across an axle into opposite forces along the body's
 * up axis, skipping whichever wheel is airborne.
 */
#include "packages/vehicle/AntiRoll.hpp"

#include "platform/core/Transform.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/WheelCollider.hpp"

namespace boleia::vehicle {

void AntiRoll::apply(RigidBody& body, const WheelCollider& left, const WheelCollider& right,
                     float stiffness) {
  if (!left.isGrounded() && !right.isGrounded()) return;
  // Each compression is scaled by its own suspension distance first, so 0.6 against 0.4 of 0.3 m
  // gives 0.06 m.
  const float diff =
      (left.compression() * left.suspensionDistance - right.compression() * right.suspensionDistance);
  const float f = diff * stiffness;
  const glm::vec3 up = body.transform().up();
  if (left.isGrounded()) body.addForceAtPosition(up * f, left.transform().transformPoint(left.center));
  if (right.isGrounded()) body.addForceAtPosition(-up * f, right.transform().transformPoint(right.center));
}

}  // namespace boleia::vehicle
