/*
 * Sells a repair: the Wallet takes the price, then switching the dents component off and on
 * restores the shape. A refused payment leaves the truck as it is and shows a message for three
 * seconds, in the message area if there is one, otherwise on the label.
 */
#include "vehicle/ConsertarCaminhao.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/ui/Label.hpp"
#include "state/Wallet.hpp"
#include "vehicle/Deformar.hpp"
#include "world/MessageArea.hpp"

namespace boleia {

BOLEIA_COMPONENT(ConsertarCaminhao) {
  t.field("deformar", &ConsertarCaminhao::deformar);
  t.field("preco", &ConsertarCaminhao::preco);
  t.field("mensagem", &ConsertarCaminhao::mensagem);
  t.field("area", &ConsertarCaminhao::area);
  t.op("Consertar", &ConsertarCaminhao::Consertar);
}

void ConsertarCaminhao::Consertar() {
  Deformar* dents = deformar.get();
  // Checked before paying, so no money is taken when there is nothing to repair.
  if (!dents) return;
  if (!Wallet::of(engine()).pay(preco, "conserto do caminhão")) {
    if (MessageArea* a = area.get()) {
      a->post("DINHEIRO INSUFICIENTE!", 3.f);
    } else if (Label* label = mensagem.get()) {
      label->setText("DINHEIRO INSUFICIENTE!");
      // Stops the earlier countdown, which would otherwise clear the new message too soon: after a
      // second press at 2 s, it would vanish 1 s later.
      if (clearing_.valid()) stopSequence(clearing_);
      clearing_ = startSequence(clearMessage());
    }
    return;
  }
  // Off puts the rest shape back; on takes it as the new rest shape.
  dents->setEnabled(false);
  dents->setEnabled(true);
}

Sequence ConsertarCaminhao::clearMessage() {
  co_await wait::seconds(3.f);
  if (Label* label = mensagem.get()) label->setText("");
}

}  // namespace boleia
