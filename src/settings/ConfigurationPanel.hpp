#pragma once
// A slider panel with its own copy of the three driving-control values: it
// positions its sliders from that copy before the first frame and keeps
// what the sliders give it. It touches neither the store nor the driving.

#include "platform/core/Component.hpp"

namespace boleia {

class Slider;

class ConfigurationPanel : public Component {
 public:
  float UIButtonSensitivity = 3.f;
  float UIButtonGravity = 5.f;
  float gyroSensitivity = 2.f;
  ComponentRef<Slider> UIButtonSensitivitySlider;
  ComponentRef<Slider> UIButtonGravitySlider;
  ComponentRef<Slider> gyroSensitivitySlider;

  void start() override;

  void OnUIButtonSensitivityChanged(float value) { UIButtonSensitivity = value; }
  void OnUIButtonGravityChanged(float value) { UIButtonGravity = value; }
  void OnGyroSensitivityChanged(float value) { gyroSensitivity = value; }
};

}  // namespace boleia
