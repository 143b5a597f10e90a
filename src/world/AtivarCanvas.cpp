/*
 * Registers the zone's panel field and its show and hide operations by name, and has checkZone
 * examine the component.
 */
#include "world/AtivarCanvas.hpp"

#include "platform/core/Reflection.hpp"
#include "world/ZoneCheck.hpp"

namespace boleia {

BOLEIA_COMPONENT(AtivarCanvas) {
  t.field("canvasObject", &AtivarCanvas::canvasObject);
  t.op("Ativar", &AtivarCanvas::Ativar);
  t.op("Desativar", &AtivarCanvas::Desativar);
  t.check([](const AtivarCanvas& c, ComponentCheck& k) { checkZone(c, k); });
}

}  // namespace boleia
