/*
 * Switches objetoAtivado as colliders enter and leave, filtering them by a tag that can be set per
 * instance.
 */
#include "world/AtivarObjetosTrigger.hpp"

#include "platform/core/Reflection.hpp"
#include "platform/physics/Collider.hpp"
#include "world/ZoneCheck.hpp"

namespace boleia {

BOLEIA_COMPONENT(AtivarObjetosTrigger) {
  t.field("objetoAtivado", &AtivarObjetosTrigger::objetoAtivado);
  t.field("tagDoAtivador", &AtivarObjetosTrigger::tagDoAtivador);
  t.op("Ativar", &AtivarObjetosTrigger::Ativar);
  t.op("Desativar", &AtivarObjetosTrigger::Desativar);
  t.check([](const AtivarObjetosTrigger& c, ComponentCheck& k) { checkZone(c, k); });
}

void AtivarObjetosTrigger::Ativar() {
  if (GameObject* o = objetoAtivado.get()) o->setActive(true);
}

void AtivarObjetosTrigger::Desativar() {
  if (GameObject* o = objetoAtivado.get()) o->setActive(false);
}

void AtivarObjetosTrigger::start() {
  // An object left active in the scene is hidden here and waits for Ativar().
  Desativar();
}

void AtivarObjetosTrigger::onZoneEnter(Collider& other) {
  if (other.gameObject().compareTag(tagDoAtivador)) Ativar();
}

void AtivarObjetosTrigger::onZoneExit(Collider& other) {
  // The tag is read at each event: if tagDoAtivador changes between entry and exit, the leaving
  // collider no longer matches and the object stays shown.
  if (other.gameObject().compareTag(tagDoAtivador)) Desativar();
}

}  // namespace boleia
