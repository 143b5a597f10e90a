/*
 * Registers the fields of canvases and canvas groups, keeps enabled canvases in the interface
 * layer's list and works out the opacity that groups give an object. A canvas joins the list in
 * onEnable and leaves it in onDisable; group alphas are held within 0..1 and multiplied up the
 * parent chain.
 */
#include "platform/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/ui/UiLayer.hpp"

namespace boleia {

struct CanvasGroupFields {
  static constexpr auto alpha = &CanvasGroup::alpha_;
};

BOLEIA_COMPONENT(Canvas) {
  t.field("sortingOrder", &Canvas::sortingOrder);
  t.field("referenceResolution", &Canvas::referenceResolution);
  t.field("matchByAspect", &Canvas::matchByAspect);
  t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  t.check([](const Canvas& c, ComponentCheck& k) {
    // Negating the whole test also catches NaN, for which both comparisons are false.
    if (!(c.referenceResolution.x > 0 && c.referenceResolution.y > 0))
      k.error("referenceResolution", "must be positive in both directions");
    if (!(c.matchWidthOrHeight >= 0 && c.matchWidthOrHeight <= 1))
      k.error("matchWidthOrHeight", "must be from 0 (by width) to 1 (by height)");
  });
}

BOLEIA_COMPONENT(CanvasGroup) {
  t.field("alpha", CanvasGroupFields::alpha);
  t.field("interactable", &CanvasGroup::interactable);
  t.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  t.op("setAlpha", &CanvasGroup::setAlpha);
}

void Canvas::onEnable() {
  layer().canvases.join(*this, member_);
}

UiLayer& Canvas::layer() const {
  if (!layer_) layer_ = &UiLayer::of(engine());
  return *layer_;
}

void Canvas::onDisable() {
  member_.leave();
}

void CanvasGroup::setAlpha(float alpha) {
  if (std::isnan(alpha)) return;
  alpha_ = std::clamp(alpha, 0.f, 1.f);
}

void CanvasGroup::awake() {
  // The scene field is bound to alpha_ itself, not to setAlpha, so the range is enforced here as
  // well; NaN becomes fully opaque.
  alpha_ = std::isnan(alpha_) ? 1.f : std::clamp(alpha_, 0.f, 1.f);
}

// The walk starts at the object itself: a group of 0.5 on it below a parent's 0.4 gives 0.2.
// Without an enabled group the result is 1.
float effectiveAlpha(const GameObject& object) {
  float alpha = 1.f;
  for (const GameObject* o = &object; o; o = o->parent())
    for (const auto& c : o->components())
      if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get()))
        if (!c->destroyed() && group->enabled()) alpha *= group->alpha();
  return alpha;
}

}  // namespace boleia
