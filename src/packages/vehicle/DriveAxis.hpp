#pragma once
// A driving axis fed by keys or on-screen buttons: it moves toward its
// target at `sensitivity` units per second and falls back to 0 at
// `gravity` units per second when nothing is held.

#include <algorithm>

namespace boleia::vehicle {

struct DriveAxis {
  float value = 0.f;
  void step(float target, float sensitivity, float gravity, float dt) {
    target = std::clamp(target, -1.f, 1.f);
    const float speed = target == 0.f || target * value < 0.f ? gravity : sensitivity;
    const float d = speed * dt;
    value += std::clamp(target - value, -d, d);
  }
};

}  // namespace boleia::vehicle
