#pragma once
// A scene's look: sky, fog and ambient light, put into the engine's render
// settings when the scene's object is created (and again when it is enabled),
// and the post-processing material drawn over the picture (a name in the
// resource library; empty: none).

#include <string>

#include "platform/core/Color.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/EngineSettings.hpp"

namespace boleia {

class RenderEnvironment : public Component {
 public:
  bool fogEnabled = true;
  FogMode fogMode = FogMode::Linear;
  Color fogColor{0.62f, 0.68f, 0.74f, 1.f};
  float fogStart = 15.f;
  float fogEnd = 90.f;
  float fogDensity = 0.02f;
  Color ambientLight{0.36f, 0.37f, 0.42f, 1.f};
  // The sky for the sun's height; the fog colour is its clear-day horizon.
  bool skyEnabled = true;
  std::string postProcessingMaterial;

  void awake() override { apply(); }
  void onEnable() override { apply(); }
  void apply();
};

}  // namespace boleia
