/*
 * Offers one named operation that deactivates the referenced object and does nothing when the
 * reference is empty.
 */
#include "settings/AtivarTeste.hpp"

#include "platform/core/Reflection.hpp"

namespace boleia {

void AtivarTeste::AtivarObjeto() {
  if (GameObject* o = objetoAtivar.get()) o->setActive(false);
}

BOLEIA_COMPONENT(AtivarTeste) {
  t.field("objetoAtivar", &AtivarTeste::objetoAtivar);
  t.op("AtivarObjeto", &AtivarTeste::AtivarObjeto);
}

}  // namespace boleia
