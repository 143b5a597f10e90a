/*
 * Copies three control settings into their sliders once, in start(). The component only reads the
 * settings; moving a slider later has no effect through this code.
 */
#include "settings/MobileControlSliders.hpp"

#include "platform/core/Reflection.hpp"
#include "platform/ui/Slider.hpp"
#include "settings/MobileControlSettings.hpp"

namespace boleia {

namespace {

void place(const ComponentRef<Slider>& ref, float value) {
  // Each slider is optional on its own: a reference that resolves to nothing is skipped and the
  // others are still placed.
  if (Slider* s = ref.get()) s->setValueWithoutNotify(value);
}

}  // namespace

void MobileControlSliders::start() {
  const MobileControlSettings* c = controls.get();
  // Without the settings component, the sliders keep the values they already have.
  if (!c) return;
  place(UIButtonSensitivitySlider, c->UIButtonSensitivity);
  place(UIButtonGravitySlider, c->UIButtonGravity);
  place(gyroSensitivitySlider, c->gyroSensitivity);
}

BOLEIA_COMPONENT(MobileControlSliders) {
  t.field("controls", &MobileControlSliders::controls);
  t.field("UIButtonSensitivitySlider", &MobileControlSliders::UIButtonSensitivitySlider);
  t.field("UIButtonGravitySlider", &MobileControlSliders::UIButtonGravitySlider);
  t.field("gyroSensitivitySlider", &MobileControlSliders::gyroSensitivitySlider);
}

}  // namespace boleia
