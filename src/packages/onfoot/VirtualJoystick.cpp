/*
 * Turns the thumb's position over a widget into a direction, recomputed from scratch at each drag.
 */
#include "packages/onfoot/VirtualJoystick.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/Reflection.hpp"

namespace boleia {

BOLEIA_COMPONENT(VirtualJoystick) {
  t.field("range", &VirtualJoystick::range);
  t.field("deadZone", &VirtualJoystick::deadZone);
  t.field("Direction", &VirtualJoystick::Direction);
  t.field("held", &VirtualJoystick::held);
}

void VirtualJoystick::onDisable() {
  held = false;
  Direction = glm::vec2(0.f);
}

void VirtualJoystick::onPointerUp() {
  held = false;
  Direction = glm::vec2(0.f);
}

void VirtualJoystick::onPointerDrag(float x, float y, const UiRect& widget) {
  // A 200 by 100 widget at range 1 has a reach of 50, so 30 right and 40 up gives (0.6, 0.8). The
  // floor of 1 avoids dividing by zero.
  const float reach = std::max(0.5f * std::min(widget.w, widget.h) * range, 1.f);
  glm::vec2 d((x - (widget.x + 0.5f * widget.w)) / reach, -(y - (widget.y + 0.5f * widget.h)) / reach);
  const float length = glm::length(d);
  if (length > 1.f) d /= length;
  Direction = length < deadZone ? glm::vec2(0.f) : d;
}

}  // namespace boleia
