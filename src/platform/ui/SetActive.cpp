/*
 * Every operation ends in setActive on one object: the target when there is one, else the
 * component's own. Toggle reverses that object's activeSelf flag, while Show and Hide pass through
 * setTo.
 */
#include "platform/ui/SetActive.hpp"

#include "platform/core/Reflection.hpp"

namespace boleia {

GameObject* SetActive::subject() {
  return target ? target.get() : &gameObject();
}

void SetActive::Toggle() {
  if (GameObject* o = subject()) o->setActive(!o->activeSelf());
}

void SetActive::setTo(bool active) {
  if (GameObject* o = subject()) o->setActive(active);
}

BOLEIA_COMPONENT(SetActive) {
  t.field("target", &SetActive::target);
  t.op("Show", &SetActive::Show);
  t.op("Hide", &SetActive::Hide);
  t.op("Toggle", &SetActive::Toggle);
  t.op("SetActive", &SetActive::setTo);
}

}  // namespace boleia
