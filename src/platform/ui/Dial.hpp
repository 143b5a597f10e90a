#pragma once
// A round dial's face: a disc with its rim, tick marks every `minorStep`
// and longer ones with numerals every `majorStep` from `minValue` to
// `maxValue`, those from `dangerFrom` on in the theme's red. The value runs
// from `startAngle` (degrees, 0 straight up, positive counter-clockwise, as
// an image's turn about the screen's depth axis) through `sweep` degrees
// (negative: clockwise). The needle is a child image that a gauge component
// turns; the face only draws what stays still.
//
//   {"type": "Dial", "fields": {"maxValue": 120, "majorStep": 20, "minorStep": 10,
//                               "startAngle": 120, "sweep": -240, "dangerFrom": 100}}

#include "platform/ui/Widget.hpp"

namespace boleia {

class Dial : public Widget {
 public:
  float minValue = 0.f;
  float maxValue = 120.f;
  float majorStep = 20.f;
  float minorStep = 10.f;
  float startAngle = 120.f;
  float sweep = -240.f;
  float dangerFrom = 0.f;  // 0 or below the minimum: no red zone

  // The direction (degrees, as startAngle) that `value` points at; values
  // outside the range point past its ends.
  float angleOf(float value) const;
  // How many ticks the face draws (at most kMaxTicks).
  int tickCount() const;
  static constexpr int kMaxTicks = 121;
};

}  // namespace boleia
