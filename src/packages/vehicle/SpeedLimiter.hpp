#pragma once
// The road speed limiter: full throttle up to `band` below the limit, none
// at the limit, linear in between.

#include <algorithm>

namespace boleia::vehicle {

struct SpeedLimiter {
  float limitKmh = 90.f;
  float bandKmh = 2.5f;
  float throttle(float asked, float speedKmh) const {
    const float k = std::clamp((limitKmh - speedKmh) / std::max(bandKmh, 1e-3f), 0.f, 1.f);
    return std::min(asked, k);
  }
};

}  // namespace boleia::vehicle
