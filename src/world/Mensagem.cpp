/*
 * Turns a label on or off each frame by the distance between this object and the tagged player.
 */
#include "world/Mensagem.hpp"

#include <glm/glm.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/ui/Label.hpp"

namespace boleia {

BOLEIA_COMPONENT(Mensagem) {
  t.field("texto", &Mensagem::texto);
  t.field("Jogador", &Mensagem::Jogador);
  t.field("distancia", &Mensagem::distancia);
}

void Mensagem::start() {
  if (Label* l = texto.get()) l->setEnabled(false);
  // Replaces any Jogador given by the scene.
  Jogador = engine().findWithTag("Player");
}

void Mensagem::update() {
  Label* l = texto.get();
  if (!l) return;
  const GameObject* player = Jogador.get();
  // With distancia 3, a player at exactly 3 counts as far; so does no player.
  const bool near =
      player && glm::distance(transform().position(), player->transform().position()) < distancia;
  l->setEnabled(near);
}

}  // namespace boleia
