#pragma once
// Puts the settings screen's three driving-control sliders where the
// player's stored values are, before the first frame, without running the
// sliders' events (so placing them writes nothing back). The values come
// from the scene's MobileControlSettings, which loaded them at creation.

#include "platform/core/Component.hpp"

namespace boleia {

class MobileControlSettings;
class Slider;

class MobileControlSliders : public Component {
 public:
  ComponentRef<MobileControlSettings> controls;
  ComponentRef<Slider> UIButtonSensitivitySlider;
  ComponentRef<Slider> UIButtonGravitySlider;
  ComponentRef<Slider> gyroSensitivitySlider;

  void start() override;
};

}  // namespace boleia
