#include "platform/core/Curve.hpp"

#include <algorithm>

namespace boleia {

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float Curve::evaluate(float t) const {
  if (keys_.empty()) return 0;
  // Written so that NaN takes the first branch: a computed input (a slip
  // ratio of 0/0) reads the first key, never past the keys.
  if (!(t > keys_.front().time)) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  auto hi =
      std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const CurveKey& k) { return v < k.time; });
  auto lo = hi - 1;
  const float span = hi->time - lo->time;
  if (span <= 0) return hi->value;
  const float f = (t - lo->time) / span;
  return lo->value + (hi->value - lo->value) * f;
}

}  // namespace boleia
