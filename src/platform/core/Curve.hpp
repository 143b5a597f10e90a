#pragma once
// A curve from a time fraction to a value, piecewise linear between keys,
// held at the end values outside the keys (so -inf reads the first key's
// value and +inf the last's). NaN reads the first key's value.

#include <vector>

namespace boleia {

struct CurveKey {
  float time = 0;
  float value = 0;
};

class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<CurveKey> keys);
  static Curve linear01() { return Curve({{0, 0}, {1, 1}}); }
  float evaluate(float t) const;
  const std::vector<CurveKey>& keys() const { return keys_; }

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace boleia
