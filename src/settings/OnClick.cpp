/*
 * Gives the button a fresh click event at start, with one listener that calls Funcao1.
 */
#include "settings/OnClick.hpp"

#include "platform/core/Reflection.hpp"
#include "platform/ui/Button.hpp"

namespace boleia {

void OnClick::start() {
  Button* b = botao1.get();
  if (!b) return;
  b->replaceClickEvent();
  // The listener resolves a reference on each click instead of keeping a raw this, which could
  // dangle if the button outlives this component.
  const ComponentRef<OnClick> self(this);
  b->onClick().addListener([self] {
    if (OnClick* s = self.get()) s->Funcao1();
  });
}

void OnClick::Funcao1() {
  if (GameObject* o = objeto1.get()) o->setActive(!o->activeInHierarchy());
}

BOLEIA_COMPONENT(OnClick) {
  t.field("botao1", &OnClick::botao1);
  t.field("objeto1", &OnClick::objeto1);
  t.op("Funcao1", &OnClick::Funcao1);
}

}  // namespace boleia
