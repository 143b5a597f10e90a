/*
 * Animates a ring and an icon every frame from the engine's time.
 */
#include "garage/LoadIcon.hpp"

#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/ui/Image.hpp"

namespace boleia {

float LoadIcon::fillAt(double t) {
  // A triangle wave with a period of one second: t = 0.5 gives the peak 0.25, t = 0.75 gives u =
  // 0.375 and so 0.125.
  const double u = std::fmod(t * 0.5, 0.5);
  return static_cast<float>(u <= 0.25 ? u : 0.5 - u);
}

void LoadIcon::update() {
  const Time& time = engine().time();
  if (disc) disc->setFillAmount(fillAt(time.time()));
  if (icon) icon->transform().rotate({0.f, 0.f, -360.f * time.deltaTime()});
}

BOLEIA_COMPONENT(LoadIcon) {
  t.field("disc", &LoadIcon::disc);
  t.field("icon", &LoadIcon::icon);
}

}  // namespace boleia
