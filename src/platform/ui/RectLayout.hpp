#pragma once
// Where a widget sits on the screen. Every widget has a layout rectangle
// relative to its parent's rectangle; a canvas fills the window and scales
// its reference resolution to it, so one layout fits phones and tablets.
//
// Coordinates are pixels from the window's top-left corner, y down. In the
// parent's rectangle, an anchor (0, 0) is its top-left corner and (1, 1) its
// bottom-right. With both anchors at one point the widget has `size` and its
// pivot sits `offset` from that point; with anchors apart the widget
// stretches with its parent and `size` is added to the anchors' span:
//
//   "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
//            "size": [300, 80], "offset": [0, -40]}
//
// A key left out keeps its default (a 100 by 100 box at the parent's
// centre), so scenes without layouts stay valid.

#include <glm/glm.hpp>

#include "platform/core/Reflection.hpp"

namespace boleia {

class Widget;

struct ScreenRect {
  glm::vec2 min{0.f};   // top-left corner
  glm::vec2 size{0.f};  // width, height
  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  // Edges included at the top-left, excluded at the bottom-right, so
  // neighbouring widgets never both take a touch.
  bool contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
  }
  bool operator==(const ScreenRect&) const = default;
};

struct RectLayout {
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 size{100.f, 100.f};
  glm::vec2 offset{0.f, 0.f};

  bool operator==(const RectLayout&) const = default;
  // Read and written as a record: {"anchorMin": [x, y], ...}.
  static void describe(RecordBuilder<RectLayout>& r);
};

// The rectangle of `layout` inside `parent`, in the parent's units.
ScreenRect layoutRect(const RectLayout& layout, const ScreenRect& parent);

// How much a canvas scales its reference resolution in a window: width and
// height ratios blended in log space by `match` (0 width, 1 height).
float canvasScale(glm::vec2 window, glm::vec2 referenceResolution, float match);
// The scale that keeps the whole reference area in view: the smaller of the
// width and height ratios (1 for an empty window or reference).
float canvasFitScale(glm::vec2 window, glm::vec2 referenceResolution);
// What `canvas` scales its reference resolution by in `window`: its own
// rule times the interface scale of its engine's UiLayer.
float canvasScale(const class Canvas& canvas, glm::vec2 window);

// The widget's rectangle in a window of `window` pixels: from the nearest
// canvas up its parents (the window less the safe area's insets, at the
// canvas's scale) down to the widget. Each object on the way takes the layout of its first widget; an
// object without one takes its parent's rectangle. A widget under no canvas
// is laid out in the window at scale 1.
ScreenRect screenRect(const Widget& widget, glm::vec2 window);

}  // namespace boleia
