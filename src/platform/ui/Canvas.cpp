#include "platform/ui/Canvas.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

struct CanvasGroupFields {
  static constexpr auto alpha = &CanvasGroup::alpha_;
};

BOLEIA_COMPONENT(Canvas) {
  t.field("sortingOrder", &Canvas::sortingOrder);
}

BOLEIA_COMPONENT(CanvasGroup) {
  t.field("alpha", CanvasGroupFields::alpha);
  t.field("interactable", &CanvasGroup::interactable);
  t.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  t.op("setAlpha", &CanvasGroup::setAlpha);
}

namespace {
float clamp01(float v) {
  return v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}
}  // namespace

void CanvasGroup::setAlpha(float alpha) {
  if (std::isnan(alpha)) return;
  alpha_ = clamp01(alpha);
}

void CanvasGroup::awake() {
  alpha_ = std::isnan(alpha_) ? 1.f : clamp01(alpha_);
}

float effectiveAlpha(const GameObject& object) {
  float alpha = 1.f;
  for (const GameObject* o = &object; o; o = o->parent())
    for (const auto& c : o->components())
      if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get()))
        if (!c->destroyed() && group->enabled()) alpha *= group->alpha();
  return alpha;
}

}  // namespace boleia
