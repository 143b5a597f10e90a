#include "workshop/TrocaObjeto.hpp"

#include "platform/core/Reflection.hpp"

namespace boleia {

void TrocaObjeto::start() {
  objetoAtual = 0;
  TrocarObjeto();
}

// An empty list has nothing to replace (the scene is not meant to leave it
// empty); an index out of the list is a scene error and is reported.
void TrocaObjeto::TrocarObjeto() {
  if (objetos.empty()) return;
  ObjectRef<>& entry = objetos.at(static_cast<std::size_t>(objetoAtual));
  GameObject* swapIn = objetoParaTrocar.get();
  if (GameObject* current = entry.get()) {
    current->setActive(false);
    if (swapIn) swapIn->transform().setPosition(current->transform().position());
  }
  if (swapIn) swapIn->setActive(true);
  entry = objetoParaTrocar;
}

void TrocaObjeto::TrocarParaProximo() {
  ++objetoAtual;
  if (objetoAtual >= static_cast<std::int32_t>(objetos.size())) objetoAtual = 0;
  TrocarObjeto();
}

void TrocaObjeto::TrocarParaAnterior() {
  --objetoAtual;
  if (objetoAtual < 0) objetoAtual = static_cast<std::int32_t>(objetos.size()) - 1;
  TrocarObjeto();
}

BOLEIA_COMPONENT(TrocaObjeto) {
  t.field("objetos", &TrocaObjeto::objetos);
  t.field("objetoAtual", &TrocaObjeto::objetoAtual);
  t.field("objetoParaTrocar", &TrocaObjeto::objetoParaTrocar);
  t.op("TrocarObjeto", &TrocaObjeto::TrocarObjeto);
  t.op("TrocarParaProximo", &TrocaObjeto::TrocarParaProximo);
  t.op("TrocarParaAnterior", &TrocaObjeto::TrocarParaAnterior);
  t.check([](const TrocaObjeto& c, ComponentCheck& k) {
    k.needEntries("objetos", c.objetos.size(), 1, "the objects the swap-in object takes the place of");
  });
}

}  // namespace boleia
