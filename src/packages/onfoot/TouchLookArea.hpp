#pragma once
// The look area: an image the finger (or the mouse with its button held)
// drags to look around. `Delta` gathers how far the finger moved since the
// last `take()`, in pixels × `sensitivity`, x to the right and y up; a new
// touch starts from where it goes down, so nothing jumps.

#include <glm/vec2.hpp>

#include "platform/core/Component.hpp"
#include "platform/ui/PointerDrag.hpp"
#include "platform/ui/Widget.hpp"

namespace boleia {

class TouchLookArea : public Component, public PointerHandler, public PointerDragHandler {
 public:
  float sensitivity = 0.1f;
  glm::vec2 Delta{0.f};
  bool held = false;

  // This frame's look amount; the gathered drag starts over.
  glm::vec2 take() {
    const glm::vec2 d = Delta;
    Delta = glm::vec2(0.f);
    return d;
  }

  void onDisable() override;
  void onPointerDown() override;
  void onPointerUp() override { held = false; }
  void onPointerDrag(float x, float y, const UiRect& widget) override;

 private:
  bool placed_ = false;
  glm::vec2 last_{0.f};
};

}  // namespace boleia
