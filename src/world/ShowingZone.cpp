/*
 * start(), show() and hide() all end in setShown().
 */
#include "world/ShowingZone.hpp"

namespace boleia {

void ShowingZone::start() {
  hide();
}

void ShowingZone::setShown(bool shown) const {
  // Does nothing when the reference yields null.
  if (GameObject* o = shownObject().get()) o->setActive(shown);
}

}  // namespace boleia
