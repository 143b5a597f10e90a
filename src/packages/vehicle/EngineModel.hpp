#pragma once
// The diesel engine: a full-load torque curve against rpm, an idle speed
// below which it never turns while running, a fuel cut-off above which it
// gives no torque, and the drag of its own friction when the throttle is
// closed. Started and stopped as a whole; a stopped engine gives nothing.
// Near the cut-off the governor fades the fuel out.

#include <array>

namespace boleia::vehicle {

struct TorquePoint {
  float rpm;
  float torque;  // N·m at full load
};

struct EngineParams {
  // Full-load curve, rising rpm; linear between points.
  std::array<TorquePoint, 8> curve{{{600, 1100},
                                    {800, 1600},
                                    {1000, 2100},
                                    {1400, 2100},
                                    {1700, 1900},
                                    {1900, 1750},
                                    {2100, 1450},
                                    {2200, 1000}}};
  float idleRpm = 600.f;
  float cutoffRpm = 2200.f;
  // The governor takes the fuel away over this band below the cut-off, so
  // the drive fades out instead of dropping off a cliff.
  float governorBandRpm = 100.f;
  // Friction and pumping drag with the throttle closed: a + b·rpm (N·m).
  float frictionBase = 60.f;
  float frictionPerRpm = 0.07f;
};

class EngineModel {
 public:
  explicit EngineModel(const EngineParams& p = {}) : params_(p) {}

  const EngineParams& params() const { return params_; }
  bool running() const { return running_; }
  void start() { running_ = true; }
  void stop() { running_ = false; }

  float fullLoadTorque(float rpm) const;
  // Net torque at the flywheel for a throttle of 0..1: full-load torque
  // scaled by the throttle less the friction of the closed part; no fuel
  // above the cut-off; nothing when stopped.
  float torque(float rpm, float throttle) const;
  float frictionTorque(float rpm) const { return params_.frictionBase + params_.frictionPerRpm * rpm; }

 private:
  EngineParams params_;
  bool running_ = true;
};

}  // namespace boleia::vehicle
