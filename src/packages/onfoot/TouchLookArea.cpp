/*
 * Sums pointer drags into Delta until take() empties it; the first drag after a press only records
 * its position.
 */
#include "packages/onfoot/TouchLookArea.hpp"

#include "platform/core/Reflection.hpp"

namespace boleia {

BOLEIA_COMPONENT(TouchLookArea) {
  t.field("sensitivity", &TouchLookArea::sensitivity);
  t.field("Delta", &TouchLookArea::Delta);
  t.field("held", &TouchLookArea::held);
}

void TouchLookArea::onDisable() {
  held = false;
  placed_ = false;
  Delta = glm::vec2(0.f);
}

void TouchLookArea::onPointerDown() {
  held = true;
  placed_ = false;
}

void TouchLookArea::onPointerDrag(float x, float y, const UiRect& /*widget*/) {
  const glm::vec2 at(x, y);
  if (placed_) {
    const glm::vec2 moved = at - last_;
    // At sensitivity 0.1, 10 pixels right and 20 up the screen add (1, 2).
    Delta += glm::vec2(moved.x, -moved.y) * sensitivity;  // screen y runs down
  }
  last_ = at;
  placed_ = true;
}

}  // namespace boleia
