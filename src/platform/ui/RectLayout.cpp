/*
 * Turns anchors, pivots and offsets into window pixels. screenRect climbs from a widget to its
 * nearest canvas, which supplies the starting rectangle and the scale, then applies each layout on
 * the way back down. That work is done in canvas units, and the scale is multiplied in once at the
 * end.
 */
#include "platform/ui/RectLayout.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiLayer.hpp"
#include "platform/ui/Widget.hpp"

namespace boleia {

ScreenRect layoutRect(const RectLayout& layout, const ScreenRect& parent) {
  const glm::vec2 anchorMin = parent.min + parent.size * layout.anchorMin;
  const glm::vec2 anchorMax = parent.min + parent.size * layout.anchorMax;
  const glm::vec2 span = anchorMax - anchorMin;
  ScreenRect out;
  out.size = span + layout.size;
  // In a 1280 by 720 parent, anchors and pivot at (0.5, 1), size (300, 80) and offset (0, -40) put
  // the pivot at (640, 680) and the top-left corner at (490, 600).
  const glm::vec2 pivotAt = anchorMin + span * layout.pivot + layout.offset;
  out.min = pivotAt - out.size * layout.pivot;
  return out;
}

float canvasScale(glm::vec2 window, glm::vec2 reference, float match) {
  // Written as a negated test so that a NaN size also gives 1.
  if (!(reference.x > 0 && reference.y > 0 && window.x > 0 && window.y > 0)) return 1.f;
  const float m = std::isnan(match) ? 0.f : std::clamp(match, 0.f, 1.f);
  const float logWidth = std::log2(window.x / reference.x);
  const float logHeight = std::log2(window.y / reference.y);
  // Blending logarithms makes opposite ratios cancel: twice the width and half the height at match
  // 0.5 give 1, where a plain mean would give 1.25.
  return std::exp2(logWidth + (logHeight - logWidth) * m);
}

float canvasFitScale(glm::vec2 window, glm::vec2 reference) {
  if (!(reference.x > 0 && reference.y > 0 && window.x > 0 && window.y > 0)) return 1.f;
  return std::min(window.x / reference.x, window.y / reference.y);
}

float canvasScale(const Canvas& canvas, glm::vec2 window) {
  const float own = canvas.matchByAspect
                        ? canvasFitScale(window, canvas.referenceResolution)
                        : canvasScale(window, canvas.referenceResolution, canvas.matchWidthOrHeight);
  return own * canvas.layer().scale();
}

namespace {

// The rectangle of `o` in its canvas's units; `scale` gets the canvas's.
// Recursive rather than a list of parents, so that hit tests allocate
// nothing.
ScreenRect rectOf(const GameObject& o, const Widget* own, glm::vec2 window, float& scale) {
  // Tested before any widget, so a widget on the canvas's own object gets the whole canvas area
  // and its layout is not read.
  if (const Canvas* canvas = o.getComponent<Canvas>()) {
    // The window less the safe area's insets.
    const SafeInsets& in = canvas->layer().safeInsets();
    // At least one pixel each way, so insets wider than the window cannot make the area, and with
    // it the scale, zero or negative.
    const glm::vec2 area =
        glm::max(window - glm::vec2(in.left + in.right, in.top + in.bottom), glm::vec2(1.f));
    scale = canvasScale(*canvas, area);
    return {glm::vec2(in.left, in.top) / scale, area / scale};
  }
  ScreenRect parent{{0.f, 0.f}, window};
  scale = 1.f;
  if (o.parent()) parent = rectOf(*o.parent(), nullptr, window, scale);
  // The widget asked about may not be the first on its object, so its own layout takes precedence
  // there; parents are passed null and use their first widget.
  const Widget* w = own ? own : o.getComponent<Widget>();
  return w ? layoutRect(w->layout, parent) : parent;
}

}  // namespace

ScreenRect screenRect(const Widget& widget, glm::vec2 window) {
  float scale = 1.f;
  const ScreenRect rect = rectOf(widget.gameObject(), &widget, window, scale);
  return {rect.min * scale, rect.size * scale};
}

void RectLayout::describe(RecordBuilder<RectLayout>& r) {
  r.field("anchorMin", &RectLayout::anchorMin)
      .field("anchorMax", &RectLayout::anchorMax)
      .field("pivot", &RectLayout::pivot)
      .field("size", &RectLayout::size)
      .field("offset", &RectLayout::offset);
}

}  // namespace boleia
