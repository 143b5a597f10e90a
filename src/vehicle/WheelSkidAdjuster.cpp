/*
 * Each wheel's ground contact gives two slips, and one value serves both as their limit and as the
 * stiffness written.
 */
#include "vehicle/WheelSkidAdjuster.hpp"

#include <cmath>

#include "platform/core/Reflection.hpp"
#include "platform/physics/WheelCollider.hpp"

namespace boleia {

BOLEIA_COMPONENT(WheelSkidAdjuster) {
  t.field("skidFriction", &WheelSkidAdjuster::skidFriction);
  t.field("wheelColliders", &WheelSkidAdjuster::wheelColliders);
}

void WheelSkidAdjuster::fixedUpdate() {
  for (const ComponentRef<WheelCollider>& ref : wheelColliders) {
    WheelCollider* w = ref.get();
    WheelHit hit;
    // A wheel without ground contact keeps its curves.
    if (!w || !w->getGroundHit(hit)) continue;
    // The sign of the slip does not matter: at 0.7, both 0.8 and -0.8 lower the stiffness.
    if (std::abs(hit.forwardSlip) > skidFriction) {
      WheelFrictionCurve c = w->forwardFriction;
      c.stiffness = skidFriction;
      w->forwardFriction = c;
    }
    if (std::abs(hit.sidewaysSlip) > skidFriction) {
      WheelFrictionCurve c = w->sidewaysFriction;
      c.stiffness = skidFriction;
      w->sidewaysFriction = c;
    }
  }
}

}  // namespace boleia
