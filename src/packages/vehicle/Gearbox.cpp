/*
 * Chooses the gear once per step from the driver's direction, wheel speed and throttle. Changes
 * between forward gears go through a timed shift that leaves the drive open, while neutral,
 * reverse and the starting gear engage at once. Those direct changes neither count as shifts nor
 * restart the spacing timers.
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

float Gearbox::ratio() const {
  return shifting() ? 0.f : ratioOf(gear_);
}

void Gearbox::shiftTo(int gear) {
  if (gear == gear_) return;
  lastDirection_ = gear > gear_ ? 1 : -1;
  pending_ = gear;
  shiftLeft_ = params_.shiftTime;
  // Timed from the start of the shift, so the minimum interval includes the shift time itself.
  sinceShift_ = 0.f;
  ++shifts_;
}

void Gearbox::update(float dt, int direction, float wheelOmega, float throttle, float speed) {
  sinceShift_ += dt;
  if (shiftLeft_ > 0) {
    shiftLeft_ -= dt;
    if (shiftLeft_ <= 0) {
      shiftLeft_ = 0;
      gear_ = pending_;
    }
    // Nothing else is decided during a shift; a new direction waits until the pending gear is in.
    return;
  }
  // Direction changes and the first gear from neutral: only near rest, and
  // without waiting for the shift spacing (the truck stands still).
  const bool nearRest = std::abs(speed) < 0.5f;
  if (direction == 0) {
    if (gear_ != 0) gear_ = 0;
    return;
  }
  if (direction < 0) {
    if (gear_ >= 0 && nearRest) gear_ = -1;
    return;
  }
  // Neutral takes the starting gear at any speed, but reverse is held until the truck is near
  // rest.
  if (gear_ <= 0 || (nearRest && gear_ > params_.startGear && throttle <= 0)) {
    // Taking up drive from rest, or back to the starting gear after a stop.
    if (nearRest || gear_ == 0) gear_ = params_.startGear;
    return;
  }
  if (sinceShift_ < params_.minShiftInterval) return;
  const float rpm = std::abs(wheelOmega) * ratioOf(gear_) * kRadToRpm;
  const float t = std::clamp(throttle, 0.f, 1.f);
  // The upshift point rises with throttle: 1250 rpm closed, 1475 at half, 1700 at full.
  const float upAt = params_.upshiftRpmLight + (params_.upshiftRpm - params_.upshiftRpmLight) * t;
  const bool mayUp = !(lastDirection_ < 0 && sinceShift_ < params_.noReversalTime);
  const bool mayDown = !(lastDirection_ > 0 && sinceShift_ < params_.noReversalTime);
  if (mayUp && gear_ < 12 && rpm > upAt) {
    // From gear 3 at just over 1700 rpm, gear 5 would still turn about 1063 and gear 6 only 829,
    // so the box goes to 5.
    int g = gear_ + 1;
    while (g < 12 && std::abs(wheelOmega) * ratioOf(g + 1) * kRadToRpm > params_.upshiftTargetRpm) ++g;
    shiftTo(g);
  } else if (mayDown && gear_ > params_.startGear && rpm < params_.downshiftRpm) {
    int g = gear_ - 1;
    while (g > params_.startGear && std::abs(wheelOmega) * ratioOf(g) * kRadToRpm < params_.downshiftRpm) --g;
    shiftTo(g);
  }
}

}  // namespace boleia::vehicle
