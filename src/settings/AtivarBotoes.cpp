/*
 * Each update copies one object's own active flag to a list of objects; with no leader they are
 * switched off, and empty references are skipped.
 */
#include "settings/AtivarBotoes.hpp"

#include "platform/core/Reflection.hpp"

namespace boleia {

void AtivarBotoes::update() {
  const GameObject* leader = objetoAtivador.get();
  const bool on = leader && leader->activeSelf();
  for (const ObjectRef<>& ref : objetosAtivados)
    if (GameObject* o = ref.get()) o->setActive(on);
}

BOLEIA_COMPONENT(AtivarBotoes) {
  t.field("objetoAtivador", &AtivarBotoes::objetoAtivador);
  t.field("objetosAtivados", &AtivarBotoes::objetosAtivados);
}

}  // namespace boleia
