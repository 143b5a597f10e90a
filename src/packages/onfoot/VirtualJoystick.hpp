#pragma once
// The on-screen stick for walking: an image the thumb holds. While held,
// `Direction` is the thumb's offset from the image's centre over
// `range` × half the image's smaller side, x to the right, y up (forward),
// its length at most 1; a thumb inside `deadZone` of that reads (0, 0).
// Released, it is (0, 0).

#include <glm/vec2.hpp>

#include "platform/core/Component.hpp"
#include "platform/ui/PointerDrag.hpp"
#include "platform/ui/Widget.hpp"

namespace boleia {

class VirtualJoystick : public Component, public PointerHandler, public PointerDragHandler {
 public:
  float range = 1.f;
  float deadZone = 0.05f;
  glm::vec2 Direction{0.f};
  bool held = false;

  void onDisable() override;
  void onPointerDown() override { held = true; }
  void onPointerUp() override;
  void onPointerDrag(float x, float y, const UiRect& widget) override;
};

}  // namespace boleia
