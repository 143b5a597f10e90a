#pragma once
// Switches the sun's shadows between soft and none and remembers the
// choice under "ShadowsEnabled"; never chosen, the light keeps the shadows
// the scene gave it (hard ones become soft at the first press).

#include "platform/core/Component.hpp"

namespace boleia {

class Light;

class DisableShadowsButton : public Component {
 public:
  static constexpr const char* kKey = "ShadowsEnabled";

  ComponentRef<Light> mainLight;

  void start() override;
  void ToggleShadows();
};

}  // namespace boleia
