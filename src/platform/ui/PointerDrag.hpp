#pragma once
// Implemented by components that follow the finger held on their widget
// (an on-screen stick, a look area): told where the finger went down and
// where it is after every move, in drawable pixels, with the widget's rect.
// The press and the release come as for any widget (PointerHandler).

#include "platform/ui/UiLayout.hpp"

namespace boleia {

class PointerDragHandler {
 public:
  virtual ~PointerDragHandler() = default;
  virtual void onPointerDrag(float x, float y, const UiRect& widget) = 0;
};

}  // namespace boleia
