/*
 * Writes the zone flag to the panel every frame, so a change made to the panel elsewhere is
 * overwritten at the next update.
 */
#include "world/OffCanvas.hpp"

#include "platform/core/Reflection.hpp"
#include "world/ZoneCheck.hpp"

namespace boleia {

BOLEIA_COMPONENT(OffCanvas) {
  t.field("ToDentro", &OffCanvas::ToDentro);
  t.field("Canvas1", &OffCanvas::Canvas1);
  t.check([](const OffCanvas& c, ComponentCheck& k) { checkZone(c, k); });
}

void OffCanvas::update() {
  if (GameObject* o = Canvas1.get()) o->setActive(ToDentro);
}

}  // namespace boleia
