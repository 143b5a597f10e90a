/*
 * Registers the shown object, the activator's tag and the show and hide operations by name, with
 * the same checkZone test the other zones here use.
 */
#include "world/AtivarObjetosTrigger.hpp"

#include "platform/core/Reflection.hpp"
#include "world/ZoneCheck.hpp"

namespace boleia {

BOLEIA_COMPONENT(AtivarObjetosTrigger) {
  t.field("objetoAtivado", &AtivarObjetosTrigger::objetoAtivado);
  t.field("tagDoAtivador", &AtivarObjetosTrigger::tagDoAtivador);
  t.op("Ativar", &AtivarObjetosTrigger::Ativar);
  t.op("Desativar", &AtivarObjetosTrigger::Desativar);
  t.check([](const AtivarObjetosTrigger& c, ComponentCheck& k) { checkZone(c, k); });
}

}  // namespace boleia
