#pragma once
// A push button. Its click event runs the scene's bindings in order, then the
// listeners that code added.

#include "platform/core/Event.hpp"
#include "platform/ui/Widget.hpp"

namespace boleia {

class Button : public Selectable {
 public:
  // Drawn pushed in while set, as a latched switch is (a component that
  // owns the switch's state sets it).
  bool latched = false;

  SceneEvent& onClick() { return onClick_.get(); }
  const SceneEvent& onClick() const { return onClick_.get(); }
  // Puts a new, empty click event in place of the current one: the scene's
  // bindings and every listener go. A click running right now finishes on
  // the old event; listeners added from here on run from the next click.
  void replaceClickEvent() { onClick_.replace(); }

  // The player's click: runs the click event when the button is active,
  // enabled, reachable and interactable. Returns whether it ran.
  bool click();
  // Held down by a press that has not been released yet.
  bool isPressed() const { return pressed_; }

  void onDisable() override { pressed_ = false; }

 private:
  friend struct ButtonFields;
  friend std::size_t pressWidget(GameObject& object);
  friend std::size_t releaseWidget(GameObject& object);

  EventSlot<SceneEvent> onClick_;
  bool pressed_ = false;
};

}  // namespace boleia
