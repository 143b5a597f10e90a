/*
 * Switches canvasObject from zone events, through the same two methods that are registered as
 * operations for outside callers.
 */
#include "world/AtivarCanvas.hpp"

#include "platform/core/Reflection.hpp"
#include "platform/physics/Collider.hpp"
#include "world/ZoneCheck.hpp"

namespace boleia {

BOLEIA_COMPONENT(AtivarCanvas) {
  t.field("canvasObject", &AtivarCanvas::canvasObject);
  t.op("Ativar", &AtivarCanvas::Ativar);
  t.op("Desativar", &AtivarCanvas::Desativar);
  t.check([](const AtivarCanvas& c, ComponentCheck& k) { checkZone(c, k); });
}

void AtivarCanvas::Ativar() {
  if (GameObject* o = canvasObject.get()) o->setActive(true);
}

void AtivarCanvas::Desativar() {
  if (GameObject* o = canvasObject.get()) o->setActive(false);
}

void AtivarCanvas::start() {
  // Overrides whatever state the scene gave the panel, so it stays hidden until Ativar() runs.
  Desativar();
}

void AtivarCanvas::onZoneEnter(Collider& other) {
  // Colliders with other tags leave the panel as it is.
  if (other.gameObject().compareTag("Player")) Ativar();
}

void AtivarCanvas::onZoneExit(Collider& other) {
  if (other.gameObject().compareTag("Player")) Desativar();
}

}  // namespace boleia
