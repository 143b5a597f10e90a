/*
 * Measures the distance to the player each frame and drives either its own label or a line of a
 * shared MessageArea, where this object's address identifies the held message.
 */
#include "world/Mensagem.hpp"

#include <glm/glm.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/ui/Label.hpp"
#include "world/MessageArea.hpp"

namespace boleia {

BOLEIA_COMPONENT(Mensagem) {
  t.field("texto", &Mensagem::texto);
  t.field("Jogador", &Mensagem::Jogador);
  t.field("distancia", &Mensagem::distancia);
  t.field("area", &Mensagem::area);
}

void Mensagem::start() {
  if (Label* l = texto.get()) l->setEnabled(false);
  Jogador = engine().findWithTag("Player");
}

void Mensagem::update() {
  Label* l = texto.get();
  if (!l) return;
  const GameObject* player = Jogador.get();
  const bool near =
      player && glm::distance(transform().position(), player->transform().position()) < distancia;
  MessageArea* a = area.get();
  if (!a) {
    l->setEnabled(near);
    return;
  }
  // The area is told of changes only, so the label's text is read once per approach.
  if (near == shown_) return;
  shown_ = near;
  if (near)
    a->hold(this, l->text());
  else
    a->release(this);
}

void Mensagem::onDisable() {
  // Update cannot release the line while the component is disabled, so it is given back here.
  if (!shown_) return;
  shown_ = false;
  if (MessageArea* a = area.get()) a->release(this);
}

}  // namespace boleia
