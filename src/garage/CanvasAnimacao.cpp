/*
 * Fades a panel in through its canvas group, then deactivates the object unless StartFadeIn has
 * marked it to stay.
 */
#include "garage/CanvasAnimacao.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/ui/Canvas.hpp"

namespace boleia {

void CanvasAnimação::awake() {
  canvasGroup = getComponent<CanvasGroup>();
  fadeTimer = 0;
  // Hidden before the sequence starts, so the panel does not begin at full opacity.
  if (canvasGroup) canvasGroup->setAlpha(0);
  startSequence(FadeIn());
}

Sequence CanvasAnimação::FadeIn() {
  // A duration of zero skips the loop, so the division below never sees it.
  while (fadeTimer < fadeDuration) {
    fadeTimer += engine().time().deltaTime();
    if (canvasGroup)
      canvasGroup->setAlpha(std::clamp(fadeCurve.evaluate(fadeTimer / fadeDuration), 0.f, 1.f));
    co_await wait::nextFrame();
  }
  if (canvasGroup) canvasGroup->setAlpha(1);
  if (!fadeIn) gameObject().setActive(false);
}

void CanvasAnimação::update() {
  // Applies the same rule as the end of FadeIn on every update.
  if (fadeTimer >= fadeDuration && !fadeIn) gameObject().setActive(false);
}

void CanvasAnimação::StartFadeIn() {
  fadeIn = true;
  gameObject().setActive(true);
}

BOLEIA_COMPONENT(CanvasAnimação) {
  t.field("fadeDuration", &CanvasAnimação::fadeDuration);
  t.field("fadeCurve", &CanvasAnimação::fadeCurve);
  t.op("StartFadeIn", &CanvasAnimação::StartFadeIn);
}

}  // namespace boleia
