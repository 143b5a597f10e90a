#include "settings/MobileControlSettings.hpp"

#include <cmath>

#include "packages/vehicle/DrivingSettings.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"

namespace boleia {

void MobileControlSettings::awake() {
  if (!settings) {
    engine().log().error(kMissingSettings);
    setEnabled(false);
  }
  load(kSensitivityKey, UIButtonSensitivity);
  load(kGravityKey, UIButtonGravity);
  load(kGyroKey, gyroSensitivity);
}

// Whatever number the store holds is taken as it is; only a damaged one
// (not a number, or infinite), which would stop the truck's steering
// maths, leaves the scene's value in place, with a line in the log.
void MobileControlSettings::load(const char* key, float& field) {
  const float stored = engine().prefs().getFloat(key, field);
  if (std::isfinite(stored)) {
    field = stored;
  } else {
    engine().log().warn("MobileControlSettings: the stored {} is damaged; {} is used", key, field);
  }
}

void MobileControlSettings::update() {
  DrivingSettings* s = settings.get();
  if (!s) return;
  s->buttonSensitivity = UIButtonSensitivity;
  s->buttonGravity = UIButtonGravity;
  s->tiltSensitivity = gyroSensitivity;
}

void MobileControlSettings::onPause(bool paused) {
  if (paused) save();
}

void MobileControlSettings::onFocus(bool focused) {
  if (focused) save();
}

void MobileControlSettings::onQuit() {
  save();
}

void MobileControlSettings::save() {
  Preferences& prefs = engine().prefs();
  prefs.setFloat(kSensitivityKey, UIButtonSensitivity);
  prefs.setFloat(kGravityKey, UIButtonGravity);
  prefs.setFloat(kGyroKey, gyroSensitivity);
}

BOLEIA_COMPONENT(MobileControlSettings) {
  t.field("settings", &MobileControlSettings::settings);
  t.field("UIButtonSensitivity", &MobileControlSettings::UIButtonSensitivity);
  t.field("UIButtonGravity", &MobileControlSettings::UIButtonGravity);
  t.field("gyroSensitivity", &MobileControlSettings::gyroSensitivity);
  t.op("SetUIButtonSensitivity", &MobileControlSettings::SetUIButtonSensitivity);
  t.op("SetUIButtonGravity", &MobileControlSettings::SetUIButtonGravity);
  t.op("SetGyroSensitivity", &MobileControlSettings::SetGyroSensitivity);
}

}  // namespace boleia
