#pragma once
// The interface's containers. A disabled canvas hides and blocks everything
// under it; a canvas group fades, locks or lets touches through everything
// under it.

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/World.hpp"

namespace boleia {

class UiLayer;

// Fills the window. Its widgets are laid out in `referenceResolution`
// units, scaled to the window: with `matchByAspect` (the default) by the
// smaller of the width and height ratios, so the whole reference area stays
// in view on any screen (a 4:3 screen matches the width, a phone held
// sideways the height) and the canvas grows along the other side; without
// it by the two ratios blended by `matchWidthOrHeight` (0: by width, 1: by
// height). Either is multiplied by the player's interface scale (UiLayer);
// see RectLayout.hpp.
class Canvas : public Component {
 public:
  // Higher orders draw on top.
  std::int32_t sortingOrder = 0;
  glm::vec2 referenceResolution{1920.f, 1080.f};
  bool matchByAspect = true;
  float matchWidthOrHeight = 0.5f;

  // In the interface layer while enabled on an active object.
  void onEnable() override;
  void onDisable() override;
  const WorldMember<Canvas>& layerMember() const { return member_; }
  // Its engine's interface layer (kept from the first enable, so laying out
  // looks nothing up per widget).
  UiLayer& layer() const;

 private:
  WorldMember<Canvas> member_;
  mutable UiLayer* layer_ = nullptr;
};

class CanvasGroup : public Component {
 public:
  bool interactable = true;
  bool blocksRaycasts = true;

  float alpha() const { return alpha_; }
  // Clamped to 0..1; NaN is ignored.
  void setAlpha(float alpha);

  void awake() override;

 private:
  friend struct CanvasGroupFields;
  float alpha_ = 1.f;
};

// The product of the alphas of the enabled canvas groups on `object` and its
// parents: the opacity the object's widgets draw with.
float effectiveAlpha(const GameObject& object);

}  // namespace boleia
