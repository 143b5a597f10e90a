#include "vehicle/TyreSqueal.hpp"

#include <algorithm>
#include <cmath>

#include "packages/vehicle/VehicleController.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/physics/WheelCollider.hpp"

namespace boleia {

BOLEIA_COMPONENT(TyreSqueal) {
  t.field("vehicle", &TyreSqueal::vehicle);
  t.field("source", &TyreSqueal::source);
  t.field("played", &TyreSqueal::played);
  t.field("threshold", &TyreSqueal::threshold);
  t.field("slip", &TyreSqueal::slip);
  t.field("heardSlip", &TyreSqueal::heardSlip);
}

void TyreSqueal::update() {
  const VehicleController* v = vehicle.get();
  if (!v) return;
  slip = 0.f;
  // A heavy truck does not chirp as it pulls away: only a slip at speed.
  if (std::fabs(v->speed()) > kMinSpeed) {
    WheelHit hit;
    for (const WheelCollider* w : v->wheels())
      if (w && w->getGroundHit(hit))
        slip = std::max({slip, std::fabs(hit.sidewaysSlip), 0.7f * std::fabs(hit.forwardSlip)});
  }
  // A squeal builds up: a slip that lasts, not one step's jolt.
  const float dt = engine().time().deltaTime();
  heardSlip += (slip - heardSlip) * std::clamp(dt / kBuildUp, 0.f, 1.f);
  const float x = std::clamp((heardSlip - threshold) / 0.5f, 0.f, 1.f);
  keep(x > 0.f, 0.15f + 0.55f * x, 0.9f + 0.2f * x);
}

}  // namespace boleia
