/*
 * Two operations, registered by name for scene buttons, switch the object that carries this
 * component on or off.
 */
#include "workshop/Painel.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

void Painel::Abrir() {
  gameObject().setActive(true);
}

void Painel::Fechar() {
  gameObject().setActive(false);
}

BOLEIA_COMPONENT(Painel) {
  t.op("Abrir", &Painel::Abrir);
  t.op("Fechar", &Painel::Fechar);
}

}  // namespace boleia
