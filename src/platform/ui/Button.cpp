/*
 * Registers the button's scene fields and runs its click: an accepted click plays the click sound
 * before the event's bindings and listeners run, a refused one does neither.
 */
#include "platform/ui/Button.hpp"

#include "platform/audio/AudioMixer.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

struct ButtonFields {
  static constexpr auto onClick = &Button::onClick_;
};

BOLEIA_COMPONENT(Button) {
  t.field("rect", &Widget::layout);
  t.field("interactable", &Button::interactable);
  t.field("latched", &Button::latched);
  t.field("onClick", ButtonFields::onClick);
}

bool Button::click() {
  if (!reachable() || !isInteractable()) return false;
  AudioMixer::playClick(engine());
  fire(onClick_, "onClick");
  return true;
}

}  // namespace boleia
