#pragma once
// A slider: a value held within [minValue, maxValue], optionally whole
// numbers, with a normalised position and a value-changed event.
//
// The scene loader writes the fields directly (no event); the value is put
// back into range at creation, silently.

#include "platform/core/Color.hpp"
#include "platform/core/Event.hpp"
#include "platform/ui/Widget.hpp"

namespace boleia {

class Slider : public Selectable {
 public:
  // Scene field "fillColor": the colour of the filled part of its bar (a
  // clear colour: the theme's); a gauge's warning sets it.
  Color fillColor = Color::clear();

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return whole_; }
  // Changing the range or the rounding puts the value back into it, and the
  // value-changed event runs when that changes the value.
  void setMinValue(float v);
  void setMaxValue(float v);
  void setWholeNumbers(bool whole);

  float value() const { return value_; }
  // Clamps (and rounds, for whole numbers; halves to even) and runs the
  // value-changed event only when the stored value changes. NaN is ignored.
  void setValue(float v) { set(v, true); }
  void setValueWithoutNotify(float v) { set(v, false); }

  // 0 at the minimum, 1 at the maximum; 0 when the range is empty.
  float normalizedValue() const;
  // Clamped to 0..1, then as setValue.
  void setNormalizedValue(float n);

  ValueEvent<float>& onValueChanged() { return onValueChanged_.get(); }

  // The player drags the slider to `v`: as setValue when the slider is
  // reachable and interactable. Returns whether it was.
  bool slide(float v);

  void awake() override;

 private:
  friend struct SliderFields;
  float clampValue(float v) const;
  void set(float v, bool notify);

  float min_ = 0.f;
  float max_ = 1.f;
  float value_ = 0.f;
  bool whole_ = false;
  EventSlot<ValueEvent<float>> onValueChanged_;
};

}  // namespace boleia
