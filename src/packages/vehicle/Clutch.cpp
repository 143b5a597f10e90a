#include "packages/vehicle/Clutch.hpp"

#include <algorithm>

namespace boleia::vehicle {

ClutchOutput Clutch::update(float dt, const EngineModel& engine, float throttle, float drivelineRpm,
                            bool inGear) {
  ClutchOutput out;
  const float idle = engine.params().idleRpm;
  throttle = std::clamp(throttle, 0.f, 1.f);
  if (!engine.running()) {
    engagement_ = 0;
    locked_ = false;
    return out;
  }
  const float slipRpm = idle + (launchRpm - idle) * throttle;
  if (!inGear) {
    engagement_ = 0;
    locked_ = false;
    out.engineRpm = idle + (engine.params().cutoffRpm - idle) * 0.5f * throttle;
    return out;
  }
  if (locked_ && drivelineRpm < idle) locked_ = false;
  if (!locked_ && engagement_ >= 1.f && drivelineRpm >= slipRpm) locked_ = true;
  if (locked_) {
    engagement_ = 1.f;
    out.locked = true;
    out.engineRpm = drivelineRpm;
    out.torque = engine.torque(drivelineRpm, throttle);
    return out;
  }
  // Slipping: the clutch passes what the engine makes at the launch speed,
  // as far as it is closed; it closes only while the driver asks for drive.
  const float rate = dt / std::max(engageTime, 1e-3f);
  engagement_ = throttle > 0.01f ? std::min(engagement_ + rate, 1.f) : 0.f;
  out.engineRpm = std::max(slipRpm, drivelineRpm);
  out.torque = engagement_ * engine.fullLoadTorque(out.engineRpm) * throttle;
  return out;
}

}  // namespace boleia::vehicle
