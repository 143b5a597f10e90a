#pragma once
// Steering: the wheel angle the driver may ask for falls with speed, and the
// wheels turn toward the asked angle at a limited rate.

#include <algorithm>
#include <cmath>

namespace boleia::vehicle {

struct SteeringParams {
  float maxAngle = 32.f;       // degrees at rest
  float halfAngleSpeed = 8.f;  // m/s at which the limit is half of maxAngle... (quadratic fall)
  float minAngle = 2.5f;       // degrees, the floor of the limit
  float rate = 40.f;           // degrees per second at the wheels
  // Keys and on-screen buttons: the steering input runs toward full lock at
  // the driver's button sensitivity at rest, slower as the speed rises
  // (half as fast at `keyHalfRateSpeed`), so a tap at speed is a small
  // correction and a hold still reaches the lock for a corner.
  float keyHalfRateSpeed = 2.f;  // m/s
};

struct Steering {
  // The keys' steering rate at `speed`, from their rate at rest.
  static float keyRate(const SteeringParams& s, float restRate, float speed) {
    return restRate / (1.f + std::abs(speed) / std::max(s.keyHalfRateSpeed, 1e-3f));
  }
  static float limit(const SteeringParams& s, float speed) {
    const float q = speed / std::max(s.halfAngleSpeed, 1e-3f);
    return std::max(s.maxAngle / (1.f + q * q), s.minAngle);
  }
  // One step from `current` toward input (−1..1) × the limit.
  static float step(const SteeringParams& s, float current, float input, float speed, float dt) {
    const float target = std::clamp(input, -1.f, 1.f) * limit(s, speed);
    const float d = s.rate * dt;
    return current + std::clamp(target - current, -d, d);
  }
};

}  // namespace boleia::vehicle
