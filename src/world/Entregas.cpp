/*
 * Drives the freight start panel from zone events. The finish panel is hidden at set-up and not
 * touched again by this class.
 */
#include "world/Entregas.hpp"

#include "platform/core/Reflection.hpp"
#include "platform/physics/Collider.hpp"
#include "world/ZoneCheck.hpp"

namespace boleia {

BOLEIA_COMPONENT(Entregas) {
  t.field("CanvasIniciarFretes", &Entregas::CanvasIniciarFretes);
  t.field("CanvasFinalizarFretes", &Entregas::CanvasFinalizarFretes);
  t.op("AtivarCanvasIniciar", &Entregas::AtivarCanvasIniciar);
  t.op("DesativarCanvasIniciar", &Entregas::DesativarCanvasIniciar);
  t.check([](const Entregas& c, ComponentCheck& k) { checkZone(c, k); });
}

void Entregas::AtivarCanvasIniciar() {
  if (GameObject* o = CanvasIniciarFretes.get()) o->setActive(true);
}

void Entregas::DesativarCanvasIniciar() {
  if (GameObject* o = CanvasIniciarFretes.get()) o->setActive(false);
}

void Entregas::start() {
  DesativarCanvasIniciar();
  // Hidden here directly, since the Desativar method covers the start panel only.
  if (GameObject* o = CanvasFinalizarFretes.get()) o->setActive(false);
}

void Entregas::onZoneEnter(Collider& other) {
  if (other.gameObject().compareTag("Player")) AtivarCanvasIniciar();
}

// Colliders inside are not counted: with two \"Player\" colliders in the zone, the first to leave
// already hides the panel.
void Entregas::onZoneExit(Collider& other) {
  if (other.gameObject().compareTag("Player")) DesativarCanvasIniciar();
}

}  // namespace boleia
