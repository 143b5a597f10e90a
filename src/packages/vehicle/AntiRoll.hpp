#pragma once
// An anti-roll bar between the two wheels of an axle: a force pair in
// proportion to the difference of their compressions, pushing the more
// compressed side up and the other down.

namespace boleia {
class WheelCollider;
class RigidBody;
}  // namespace boleia

namespace boleia::vehicle {

struct AntiRoll {
  // `stiffness`: N per metre of compression difference.
  static void apply(RigidBody& body, const WheelCollider& left, const WheelCollider& right, float stiffness);
};

}  // namespace boleia::vehicle
