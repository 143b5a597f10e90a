/*
 * Turns rpm and throttle into net flywheel torque, weighing the curve's fuelled torque against
 * friction by how far the throttle is open.
 */
#include "packages/vehicle/EngineModel.hpp"

#include <algorithm>

namespace boleia::vehicle {

float EngineModel::fullLoadTorque(float rpm) const {
  const auto& c = params_.curve;
  if (rpm <= c.front().rpm) return c.front().torque;
  if (rpm >= params_.cutoffRpm) return 0.f;
  for (std::size_t i = 1; i < c.size(); ++i) {
    if (rpm <= c[i].rpm) {
      const float t = (rpm - c[i - 1].rpm) / (c[i].rpm - c[i - 1].rpm);
      return c[i - 1].torque + (c[i].torque - c[i - 1].torque) * t;
    }
  }
  return c.back().torque;
}

float EngineModel::torque(float rpm, float throttle) const {
  if (!running_) return 0.f;
  // With the default figures, 2150 rpm gives 0.5, so full throttle counts as half and half the
  // friction is charged too.
  const float governor =
      std::clamp((params_.cutoffRpm - rpm) / std::max(params_.governorBandRpm, 1.f), 0.f, 1.f);
  throttle = std::clamp(throttle, 0.f, 1.f) * governor;
  return fullLoadTorque(rpm) * throttle - frictionTorque(rpm) * (1.f - throttle);
}

}  // namespace boleia::vehicle
