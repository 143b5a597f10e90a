/*
 * Restores a list of sliders from the preferences and then writes each later change back. The two
 * lists are matched by index: start sets the values and gives every present slider a listener
 * holding its index, and SaveSliderValue uses that index to find both slider and key.
 */
#include "paint/SliderController.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/ui/Slider.hpp"

namespace boleia {

BOLEIA_COMPONENT(SliderController) {
  t.field("sliders", &SliderController::sliders);
  t.field("sliderValueKeys", &SliderController::sliderValueKeys);
  t.check([](const SliderController& c, ComponentCheck& k) {
    k.needEntries("sliderValueKeys", c.sliderValueKeys.size(), c.sliders.size(), "a key for every slider");
  });
}

// The value goes in before the listener exists, so restoring writes nothing.
void SliderController::start() {
  const Preferences& prefs = engine().prefs();
  const ComponentRef<SliderController> self(this);
  for (std::size_t i = 0; i < sliders.size(); ++i) {
    Slider* slider = sliders[i].get();
    // An empty entry is skipped but keeps its index, so the keys after it still match.
    if (!slider) continue;
    const std::string& key = sliderValueKeys.at(i);
    // Without a stored value the slider keeps the one it already has.
    if (prefs.hasKey(key)) slider->setValue(prefs.getFloat(key));
    const auto index = static_cast<std::int32_t>(i);
    // The listener holds a reference, not `this`, so a change after the component is gone does
    // nothing.
    slider->onValueChanged().addListener([self, index](const float&) {
      if (SliderController* c = self.get()) c->SaveSliderValue(index);
    });
  }
}

// A negative index becomes a huge one in the cast, and at() throws.
void SliderController::SaveSliderValue(std::int32_t sliderIndex) {
  const auto i = static_cast<std::size_t>(sliderIndex);
  if (const Slider* slider = sliders.at(i).get())
    engine().prefs().setFloat(sliderValueKeys.at(i), slider->value());
}

}  // namespace boleia
