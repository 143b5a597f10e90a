#pragma once
// Lays an object's children out as a row (left to right) or a column (top
// down) about the object's centre, each child the size its widget kind
// gives it (a label the size of its text), `spacing` apart, so that no two
// can overlap. A row with a `wrapWidth` starts a new row below when the next
// child would make it wider than that less `padding` on each side; the rows
// (or the column) are centred as a block. Children that draw nothing, and
// widgets the scene places with a layout rectangle of their own, keep their
// positions. All lengths in reference units (1280 × 720). With `plate` the
// group stands on the theme's side-panel plate, fitted round what it lays
// out (a look only: it takes no touch).
//
//   {"type": "LayoutGroup", "fields": {"column": false, "spacing": 12, "padding": 20, "wrapWidth": 1100}}

#include "platform/core/Component.hpp"

namespace boleia {

class LayoutGroup : public Component {
 public:
  bool column = false;
  float spacing = 10.f;
  float padding = 0.f;
  float wrapWidth = 0.f;  // rows only; 0: one row however wide
  bool plate = false;
};

}  // namespace boleia
