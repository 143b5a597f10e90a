/*
 * Keeps a slider's number in its range and tells listeners when it changes. Once the scene has
 * loaded, changes to the value, the limits or the rounding all end in set, which clamps, compares,
 * stores and then fires the event. A player's drag enters through slide, which first checks that
 * the slider can be used; awake corrects the loaded value without going through set.
 */
#include "platform/ui/Slider.hpp"

#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

// A friend of Slider, so the private members can be bound as scene fields while code still has to
// use the setters.
struct SliderFields {
  static constexpr auto minValue = &Slider::min_;
  static constexpr auto maxValue = &Slider::max_;
  static constexpr auto wholeNumbers = &Slider::whole_;
  static constexpr auto value = &Slider::value_;
  static constexpr auto onValueChanged = &Slider::onValueChanged_;
};

BOLEIA_COMPONENT(Slider) {
  t.field("rect", &Widget::layout);
  t.field("interactable", &Slider::interactable);
  t.field("fillColor", &Slider::fillColor);
  t.field("minValue", SliderFields::minValue);
  t.field("maxValue", SliderFields::maxValue);
  t.field("wholeNumbers", SliderFields::wholeNumbers);
  t.field("value", SliderFields::value);
  t.field("onValueChanged", SliderFields::onValueChanged);
  t.op("setValue", &Slider::setValue);
}

float Slider::clampValue(float v) const {
  // Below the minimum gives the minimum, else above the maximum gives the
  // maximum (so an inverted range gives the maximum).
  float c = v < min_ ? min_ : (v > max_ ? max_ : v);
  // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
  if (whole_) c = std::nearbyint(c);  // halves to even
  return c;
}

void Slider::set(float v, bool notify) {
  if (std::isnan(v)) return;
  const float c = clampValue(v);
  if (c == value_) return;
  // Stored before the event runs, so a listener that reads the slider sees the new value, and one
  // that sets the same value again stops at the comparison above.
  value_ = c;
  if (notify) fire(onValueChanged_, "onValueChanged", c);
}

void Slider::setMinValue(float v) {
  if (std::isnan(v) || v == min_) return;
  // Stored first because clampValue reads it: in a 0 to 1 range holding 0.1, a new minimum of 0.3
  // moves the value to 0.3 and fires the event.
  min_ = v;
  set(value_, true);
}

void Slider::setMaxValue(float v) {
  if (std::isnan(v) || v == max_) return;
  max_ = v;
  set(value_, true);
}

void Slider::setWholeNumbers(bool whole) {
  if (whole == whole_) return;
  whole_ = whole;
  set(value_, true);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero below.
  if (max_ == min_) return 0.f;
  const float n = (value_ - min_) / (max_ - min_);
  return n < 0.f ? 0.f : (n > 1.f ? 1.f : n);
}

void Slider::setNormalizedValue(float n) {
  if (std::isnan(n)) return;
  n = n < 0.f ? 0.f : (n > 1.f ? 1.f : n);
  setValue(min_ + (max_ - min_) * n);
}

bool Slider::slide(float v) {
  if (!reachable() || !isInteractable()) return false;
  // Stays open until the return, so listeners run inside it; it carries `v` as asked for, before
  // clamping.
  InputTapScope tap(engine().input().tap(),
                    {.kind = InputEvent::Kind::Slide, .value = v, .target = &gameObject()});
  setValue(v);
  return true;
}

void Slider::awake() {
  // The scene wrote the fields; put the value in range without an event.
  if (std::isnan(value_)) value_ = min_;
  value_ = clampValue(value_);
}

}  // namespace boleia
