/*
 * Shows three control values on sliders and takes the sliders' changes back into its own fields.
 * start() pushes the fields out to the sliders once; after that the values flow the other way,
 * through the three change operations registered at the end.
 */
#include "settings/ConfigurationPanel.hpp"

#include "platform/core/Reflection.hpp"
#include "platform/ui/Slider.hpp"

namespace boleia {

namespace {

// Positions a slider without running its value-changed event: placing the
// panel's sliders writes nothing back anywhere.
void place(const ComponentRef<Slider>& ref, float value) {
  if (Slider* s = ref.get()) s->setValueWithoutNotify(value);
}

}  // namespace

// The sliders take their positions from the fields, so the fields must hold their final values
// before this runs. A slider that is not set is skipped, and its field keeps its value.
void ConfigurationPanel::start() {
  place(UIButtonSensitivitySlider, UIButtonSensitivity);
  place(UIButtonGravitySlider, UIButtonGravity);
  place(gyroSensitivitySlider, gyroSensitivity);
}

BOLEIA_COMPONENT(ConfigurationPanel) {
  t.field("UIButtonSensitivity", &ConfigurationPanel::UIButtonSensitivity);
  t.field("UIButtonGravity", &ConfigurationPanel::UIButtonGravity);
  t.field("gyroSensitivity", &ConfigurationPanel::gyroSensitivity);
  t.field("UIButtonSensitivitySlider", &ConfigurationPanel::UIButtonSensitivitySlider);
  t.field("UIButtonGravitySlider", &ConfigurationPanel::UIButtonGravitySlider);
  t.field("gyroSensitivitySlider", &ConfigurationPanel::gyroSensitivitySlider);
  t.op("OnUIButtonSensitivityChanged", &ConfigurationPanel::OnUIButtonSensitivityChanged);
  t.op("OnUIButtonGravityChanged", &ConfigurationPanel::OnUIButtonGravityChanged);
  t.op("OnGyroSensitivityChanged", &ConfigurationPanel::OnGyroSensitivityChanged);
}

}  // namespace boleia
