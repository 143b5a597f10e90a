#pragma once
// Steering: the wheel angle the driver may ask for falls with speed, and the
// wheels turn toward the asked angle at a limited rate.

#include <algorithm>

namespace boleia::vehicle {

struct SteeringParams {
  float maxAngle = 32.f;       // degrees at rest
  float halfAngleSpeed = 8.f;  // m/s at which the limit is half of maxAngle... (quadratic fall)
  float minAngle = 2.5f;       // degrees, the floor of the limit
  float rate = 40.f;           // degrees per second at the wheels
};

struct Steering {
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
