/*
 * Restores one slider from the preferences at start, and writes its current value back when
 * SaveSliderValue is called; without a slider both do nothing.
 */
#include "paint/SliderValueSaver.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/ui/Slider.hpp"

namespace boleia {

BOLEIA_COMPONENT(SliderValueSaver) {
  t.field("slider", &SliderValueSaver::slider);
  t.field("sliderKey", &SliderValueSaver::sliderKey);
  t.op("SaveSliderValue", &SliderValueSaver::SaveSliderValue);
}

void SliderValueSaver::start() {
  if (Slider* s = slider.get()) s->setValue(engine().prefs().getFloat(sliderKey, 0.f));
}

void SliderValueSaver::SaveSliderValue() {
  const Slider* s = slider.get();
  if (!s) return;
  Preferences& prefs = engine().prefs();
  prefs.setFloat(sliderKey, s->value());
  // Must follow setFloat, or the forced save would miss the new value.
  prefs.save();
}

}  // namespace boleia
