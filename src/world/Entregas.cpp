/*
 * Registers the depot's two panels and the start panel's operations, and adds the finish panel to
 * what happens at start.
 */
#include "world/Entregas.hpp"

#include "platform/core/Reflection.hpp"
#include "world/ZoneCheck.hpp"

namespace boleia {

BOLEIA_COMPONENT(Entregas) {
  t.field("CanvasIniciarFretes", &Entregas::CanvasIniciarFretes);
  t.field("CanvasFinalizarFretes", &Entregas::CanvasFinalizarFretes);
  t.op("AtivarCanvasIniciar", &Entregas::AtivarCanvasIniciar);
  t.op("DesativarCanvasIniciar", &Entregas::DesativarCanvasIniciar);
  t.check([](const Entregas& c, ComponentCheck& k) { checkZone(c, k); });
}

void Entregas::start() {
  ShowingZone::start();  // the start panel
  // shownObject() gives the base class the start panel alone, so this one is hidden here if set.
  if (GameObject* o = CanvasFinalizarFretes.get()) o->setActive(false);
}

}  // namespace boleia
