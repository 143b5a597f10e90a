/*
 * Compares the wanted place with lugarAtual each frame and moves the object only when they differ,
 * so the position is not rewritten while the same place holds.
 */
#include "vehicle/LugarPorModelo.hpp"

#include "platform/core/Reflection.hpp"
#include "vehicle/CaminhaoEscolhido.hpp"

namespace boleia {

BOLEIA_COMPONENT(LugarPorModelo) {
  t.field("modelos", &LugarPorModelo::modelos);
  t.field("posicoes", &LugarPorModelo::posicoes);
  t.field("lugarAtual", &LugarPorModelo::lugarAtual);
}

void LugarPorModelo::update() {
  if (posicoes.empty()) return;
  const CaminhaoEscolhido* chosen = modelos.get();
  const std::int32_t k = chosen ? chosen->modeloAtual : -1;
  // With three places, k = 2 gives 2, while -1 or 3 falls back to 0.
  const std::int32_t place = k >= 0 && static_cast<std::size_t>(k) < posicoes.size() ? k : 0;
  if (place == lugarAtual) return;
  lugarAtual = place;
  transform().setLocalPosition(posicoes[static_cast<std::size_t>(place)]);
}

}  // namespace boleia
