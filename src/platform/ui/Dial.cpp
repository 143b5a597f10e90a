/*
 * Registers the dial's fields and does the arithmetic of its face, from a value to an angle and
 * from the range to a number of ticks.
 */
#include "platform/ui/Dial.hpp"

#include <cmath>

#include "platform/core/Reflection.hpp"

namespace boleia {

BOLEIA_COMPONENT(Dial) {
  t.field("rect", &Widget::layout);
  t.field("minValue", &Dial::minValue);
  t.field("maxValue", &Dial::maxValue);
  t.field("majorStep", &Dial::majorStep);
  t.field("minorStep", &Dial::minorStep);
  t.field("startAngle", &Dial::startAngle);
  t.field("sweep", &Dial::sweep);
  t.field("dangerFrom", &Dial::dangerFrom);
}

float Dial::angleOf(float value) const {
  const float range = maxValue - minValue;
  // An empty, reversed or NaN range points at the start instead of dividing by it. With the
  // defaults, 30 gives 120 + 30 / 120 * -240 = 60 degrees.
  if (!(range > 0.f)) return startAngle;
  return startAngle + (value - minValue) / range * sweep;
}

int Dial::tickCount() const {
  const float range = maxValue - minValue;
  if (!(range > 0.f) || !(minorStep > 0.f)) return 0;
  // The small addend saves the last tick when the quotient rounds to just under a whole number;
  // the + 1 counts the tick at minValue, so 120 / 10 gives 13.
  const float n = std::floor(range / minorStep + 1e-4f) + 1.f;
  return n > static_cast<float>(kMaxTicks) ? kMaxTicks : static_cast<int>(n);
}

}  // namespace boleia
