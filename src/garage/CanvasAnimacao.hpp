#pragma once
// Panel fades. A panel opened through StartFadeIn fades in and stays; a
// panel that just became active fades in and then switches itself off (a
// one-off notice).

#include "garage/DelayActivation.hpp"  // its own file now; kept for includers
#include "platform/core/Component.hpp"
#include "platform/core/Curve.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class CanvasGroup;

class CanvasAnimação : public Component {
 public:
  float fadeDuration = 1.0f;
  Curve fadeCurve = Curve::linear01();

  void awake() override;
  void update() override;
  void StartFadeIn();

  float timer() const { return fadeTimer; }
  bool openedByButton() const { return fadeIn; }

 private:
  Sequence FadeIn();

  ComponentRef<CanvasGroup> canvasGroup;
  float fadeTimer = 0;
  bool fadeIn = false;
};

}  // namespace boleia
