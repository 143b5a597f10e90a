/*
 * Chooses the gear once per step and works out how much engine torque a shift lets through. Moves
 * out of neutral or reverse and the return to the start gear at a stop set gear_ directly; other
 * shifts go through shiftTo, which starts a clock that later update calls advance. While it runs
 * with forward drive asked, no other gear is chosen. Once it ends, sinceShift_ counts up and holds
 * back the automatic shifts.
 */
#include "packages/vehicle/Gearbox.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace boleia::vehicle {

namespace {
constexpr float kRadToRpm = 60.f / (2.f * std::numbers::pi_v<float>);
}

float Gearbox::ratioOf(int gear) const {
  if (gear == 0) return 0.f;
  if (gear < 0) return -params_.reverseRatio * params_.finalDrive;
  return params_.ratios[static_cast<std::size_t>(std::min(gear, 12) - 1)] * params_.finalDrive;
}

float Gearbox::rpmIn(int gear, float wheelOmega) const {
  return std::abs(wheelOmega) * ratioOf(gear) * kRadToRpm;
}

float Gearbox::torqueFactor() const {
  if (!shifting()) return 1.f;
  const float ramp = std::max(params_.rampTime, 1e-3f);
  const float t = shiftClock_;
  // With the default times the factor is 1/3 at 0.1 s, zero from 0.15 to 0.45 s, and back to one
  // half at 0.525 s.
  if (t < ramp) return 1.f - t / ramp;
  const float in = t - ramp - params_.neutralTime;
  return in <= 0.f ? 0.f : std::min(in / ramp, 1.f);
}

// Only records the target: gear_ keeps the old gear until update has run the clock past the ramp.
void Gearbox::shiftTo(int gear) {
  if (gear == gear_) return;
  lastDirection_ = gear > gear_ ? 1 : -1;
  from_ = gear_;
  to_ = gear;
  shiftClock_ = 0.f;
  ++shifts_;
}

void Gearbox::update(float dt, int direction, float wheelOmega, float throttle, float speed,
                     bool clutchLocked) {
  // Direction changes and the first gear from neutral: only near rest, and
  // at once (the truck stands still); a shift under way is dropped.
  const bool nearRest = std::abs(speed) < 0.5f;
  if (direction <= 0 || gear_ <= 0) {
    request_ = 0;
    shiftClock_ = -1.f;
    if (direction == 0)
      gear_ = 0;
    else if (direction < 0 && gear_ >= 0 && nearRest)
      gear_ = -1;
    else if (direction > 0 && (nearRest || gear_ == 0))
      gear_ = params_.startGear;
    return;
  }
  if (shifting()) {
    shiftClock_ += dt;
    // The box leaves the old gear once the torque is out.
    if (shiftClock_ >= params_.rampTime) gear_ = to_;
    if (shiftClock_ >= shiftTime()) {
      shiftClock_ = -1.f;
      sinceShift_ = 0.f;
    }
    return;
  }
  sinceShift_ += dt;
  if (manual_) {
    updateManual(wheelOmega, throttle, nearRest, clutchLocked);
    return;
  }
  request_ = 0;
  if (nearRest && gear_ > params_.startGear && throttle <= 0) {
    gear_ = params_.startGear;  // stopped: ready to pull away again
    return;
  }
  const float t = std::clamp(throttle, 0.f, 1.f);
  const GearboxParams& p = params_;
  const float upAt = p.upshiftRpmLight + (p.upshiftRpm - p.upshiftRpmLight) * t;
  const float downAt = p.downshiftRpmLight + (p.downshiftRpm - p.downshiftRpmLight) * t;
  // By default, half throttle puts the lines at 1400 and 950 rpm and the middle at 1175.
  const float middle = 0.5f * (upAt + downAt);
  const float rpm = rpmIn(gear_, wheelOmega);
  const bool held = sinceShift_ < p.holdTime;
  const bool settled = sinceShift_ >= p.settleTime;
  const bool mayUp = settled && (!(held && lastDirection_ < 0) || rpm > p.bandHighRpm);
  const bool mayDown = settled && (!(held && lastDirection_ > 0) || rpm < p.bandLowRpm);
  if (mayUp && clutchLocked && gear_ < 12 && rpm > upAt) {
    int g = gear_ + 1;
    // At half throttle, 1900 rpm in tenth would be about 1188 in twelfth, so eleventh is skipped;
    // 1800 would be 1125, so eleventh is taken.
    if (g < 12 && rpmIn(g + 1, wheelOmega) >= middle) ++g;
    shiftTo(g);
  } else if (mayDown && gear_ > p.startGear && rpm < downAt) {
    int g = gear_ - 1;
    while (g > p.startGear && rpmIn(g, wheelOmega) < downAt) --g;
    shiftTo(g);
  }
}

void Gearbox::updateManual(float wheelOmega, float throttle, bool nearRest, bool clutchLocked) {
  const GearboxParams& p = params_;
  const int way = request_;
  // Cleared even when the box refuses it, so a refused request does not fire later. One made
  // during a shift waits, because update returns before reaching here.
  request_ = 0;
  if (way > 0 && gear_ < 12) {
    shiftTo(gear_ + 1);
  } else if (way < 0 && gear_ > 1 && rpmIn(gear_ - 1, wheelOmega) <= p.bandHighRpm) {
    shiftTo(gear_ - 1);
  } else if (nearRest && gear_ > p.startGear && throttle <= 0) {
    gear_ = p.startGear;
  } else if (clutchLocked && !nearRest && gear_ > p.startGear && sinceShift_ >= p.settleTime &&
             rpmIn(gear_, wheelOmega) < p.labourRpm) {
    // Labouring: down as far as it takes to get back into the band.
    int g = gear_ - 1;
    while (g > p.startGear && rpmIn(g, wheelOmega) < p.bandLowRpm) --g;
    shiftTo(g);
  }
}

}  // namespace boleia::vehicle
