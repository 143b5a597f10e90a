/*
 * Asks the wallet afresh on each call and stores no answer, so the warning line follows a change
 * of ownership at the next update.
 */
#include "workshop/BloqueioCaminhao.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "state/Wallet.hpp"

namespace boleia {

void BloqueioCaminhao::awake() {
  wallet_ = &Wallet::of(engine());
}

bool BloqueioCaminhao::bloqueado() const {
  // The pointer is null until awake has run; a caller that asks earlier gets the wallet looked up
  // on the spot.
  const Wallet& wallet = wallet_ ? *wallet_ : Wallet::of(engine());
  // A number outside the range reads as not locked: 0 or 16 gives false without asking the wallet.
  return caminhao >= 1 && caminhao <= 15 && !wallet.owns(caminhao);
}

const BloqueioCaminhao* BloqueioCaminhao::doCaminhao(const GameObject& part) {
  // A disabled lock is passed over and the climb goes on to its ancestors.
  for (const GameObject* o = &part; o; o = o->parent())
    if (const auto* lock = o->getComponent<BloqueioCaminhao>(); lock && lock->enabled()) return lock;
  return nullptr;
}

void BloqueioCaminhao::update() {
  GameObject* line = aviso.get();
  const bool locked = bloqueado();
  if (line && line->activeSelf() != locked) line->setActive(locked);
}

BOLEIA_COMPONENT(BloqueioCaminhao) {
  t.field("caminhao", &BloqueioCaminhao::caminhao);
  t.field("aviso", &BloqueioCaminhao::aviso);
  t.check([](const BloqueioCaminhao& c, ComponentCheck& k) {
    if (c.caminhao < 1 || c.caminhao > 15) k.error("caminhao", "must name a garage truck, 1 to 15");
  });
}

}  // namespace boleia
