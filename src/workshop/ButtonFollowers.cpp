/*
 * The components poll: each reads the state of its leaders and writes it to its buttons, so no
 * leader has to signal a change. A value set elsewhere on a followed button lasts only until the
 * next update that writes it. Buttons that are not set are skipped.
 */
#include "workshop/ButtonFollowers.hpp"

#include "platform/core/Reflection.hpp"
#include "platform/ui/Button.hpp"

namespace boleia {

namespace {
void setInteractable(const ComponentRef<Button>& ref, bool on) {
  if (Button* b = ref.get()) b->interactable = on;
}
bool activeSelf(const ObjectRef<>& ref) {
  const GameObject* o = ref.get();
  return o && o->activeSelf();
}
}  // namespace

void BotãoInteragivel::update() {
  // Without a leader the follower keeps the setting it has.
  if (const Button* leader = botao1.get()) setInteractable(botao2, leader->interactable);
}

void BotõesPeças::update() {
  const GameObject* accessory = Acessorio1.get();
  setInteractable(botaoAtivarPeça2, !accessory || accessory->activeSelf());
}

// A missing trailer counts as an inactive one.
void ButtonDisable::update() {
  const bool bulk = activeSelf(Granel);
  const bool box = activeSelf(Baú);
  // With both trailers active the trailer and bulk buttons are on and the box button is off; with
  // neither, all three are off.
  setInteractable(botãoReboques, bulk || box);
  setInteractable(botãoCargaGranel, bulk);
  setInteractable(botãoCargaBaú, !bulk && box);
}

BOLEIA_COMPONENT(BotãoInteragivel) {
  t.field("botao1", &BotãoInteragivel::botao1);
  t.field("botao2", &BotãoInteragivel::botao2);
}

BOLEIA_COMPONENT(BotõesPeças) {
  t.field("Acessorio1", &BotõesPeças::Acessorio1);
  t.field("botaoAtivarPeça2", &BotõesPeças::botaoAtivarPeça2);
}

BOLEIA_COMPONENT(ButtonDisable) {
  t.field("Granel", &ButtonDisable::Granel);
  t.field("Baú", &ButtonDisable::Baú);
  t.field("botãoReboques", &ButtonDisable::botãoReboques);
  t.field("botãoCargaGranel", &ButtonDisable::botãoCargaGranel);
  t.field("botãoCargaBaú", &ButtonDisable::botãoCargaBaú);
}

}  // namespace boleia
