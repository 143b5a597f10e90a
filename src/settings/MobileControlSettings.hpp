#pragma once
// The player's choice of the on-screen driving buttons' sensitivity and
// gravity and of the tilt sensitivity: loaded at creation, handed to the
// vehicle package's DrivingSettings every frame, changed by the settings
// sliders, and stored when the game goes to the background, gets the focus
// back or quits (never forced to disk here).

#include "platform/core/Component.hpp"

namespace boleia {

class DrivingSettings;

class MobileControlSettings : public Component {
 public:
  static constexpr const char* kMissingSettings = "MobileControlSettings: DrivingSettings not set!";
  static constexpr const char* kSensitivityKey = "UIButtonSensitivity";
  static constexpr const char* kGravityKey = "UIButtonGravity";
  static constexpr const char* kGyroKey = "gyroSensitivity";

  ComponentRef<DrivingSettings> settings;
  float UIButtonSensitivity = 3.f;
  float UIButtonGravity = 5.f;
  float gyroSensitivity = 2.f;

  void awake() override;
  void update() override;
  void onPause(bool paused) override;
  void onFocus(bool focused) override;
  void onQuit() override;

  void SetUIButtonSensitivity(float sensitivity) { UIButtonSensitivity = sensitivity; }
  void SetUIButtonGravity(float gravity) { UIButtonGravity = gravity; }
  void SetGyroSensitivity(float sensitivity) { gyroSensitivity = sensitivity; }

 private:
  void load(const char* key, float& field);
  void save();
};

}  // namespace boleia
