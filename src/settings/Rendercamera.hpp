#pragma once
// The view-distance slider: its value is the game camera's far clipping
// distance, remembered under "fardacamera" every frame, and the scene fog
// follows it (end at the far distance, start at one and a half times it,
// density from `maxFogDensity` at distance 0 down to 0 at the slider's
// maximum). The fog, the camera's far distance and the store are written
// again every frame while the object is active.

#include "platform/core/Color.hpp"
#include "platform/core/Component.hpp"

namespace boleia {

class Camera;
class Slider;

class Rendercamera : public Component {
 public:
  static constexpr const char* kKey = "fardacamera";

  ComponentRef<Camera> cameras;
  ComponentRef<Slider> slider;
  // The current view distance, shared by every instance.
  static float distanciaMaxCamera;
  Color fogColor{0.62f, 0.68f, 0.74f, 1.f};
  float fogDensity = 0.f;  // output: last applied
  float maxFogDensity = 0.f;
  float fogStartDistance = 0.f;  // output: last applied
  float fogEndDistance = 0.f;    // output: last applied

  void start() override;
  void update() override;

 private:
  // Fog end and start from the camera's far distance (the view distance
  // when there is no camera).
  void applyFogDistances();
};

}  // namespace boleia
