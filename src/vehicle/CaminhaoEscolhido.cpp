/*
 * At start the shared garage index goes through Mostrar, which brings it into range and then
 * switches every set model in one pass.
 */
#include "vehicle/CaminhaoEscolhido.hpp"

#include <algorithm>

#include "platform/core/Reflection.hpp"
#include "state/DataGame.hpp"

namespace boleia {

BOLEIA_COMPONENT(CaminhaoEscolhido) {
  t.field("modelos", &CaminhaoEscolhido::modelos);
  t.field("modeloAtual", &CaminhaoEscolhido::modeloAtual);
  t.op("Mostrar", &CaminhaoEscolhido::Mostrar);
}

void CaminhaoEscolhido::start() {
  Mostrar(DataGame::SelectionIndexCar);
}

void CaminhaoEscolhido::Mostrar(std::int32_t indice) {
  if (modelos.empty()) return;
  const auto last = static_cast<std::int32_t>(modelos.size()) - 1;
  // With 3 models an index of 7 gives 2 and -1 gives 0. The empty check above keeps the upper
  // bound from becoming -1.
  modeloAtual = std::clamp(indice, 0, last);
  for (std::size_t i = 0; i < modelos.size(); ++i)
    if (GameObject* m = modelos[i].get()) m->setActive(static_cast<std::int32_t>(i) == modeloAtual);
}

}  // namespace boleia
