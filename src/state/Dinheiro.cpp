/*
 * Shows the wallet's balance in up to two labels and turns scene events and two input actions into
 * wallet credits and charges. The operations do not touch the labels: a change reported by the
 * wallet marks the text stale, and the next update() formats it again. This way a change made
 * anywhere else through the same wallet reaches the labels too.
 */
#include "state/Dinheiro.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/KeyBindings.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/format/NumberFormat.hpp"
#include "platform/ui/Label.hpp"
#include "state/Wallet.hpp"

namespace boleia {

void Dinheiro::awake() {
  format_ = &numberFormatter(engine().services());
  // onEnable(), onDisable() and the operations use wallet_ without a null check, so it has to be
  // set here, before they run.
  wallet_ = &Wallet::of(engine());
}

void Dinheiro::onEnable() {
  // Changes are not heard while the component is disabled, so the text is made again after each
  // enabling.
  stale_ = true;
  // The listener captures a raw this, so onDisable() must remove it; listener_ keeps the handle
  // for that.
  listener_ = wallet_->changed().add([this] { stale_ = true; });
}

void Dinheiro::onDisable() {
  wallet_->changed().remove(listener_);
}

void Dinheiro::update() {
  // The text is made again only when the balance moved.
  if (stale_) {
    format_->currencyInto(wallet_->balance(), text_);
    stale_ = false;
  }
  // Either label may be missing; the other is still written.
  if (MoneyUIof) MoneyUIof->setText(text_);
  if (MoneyUI) MoneyUI->setText(text_);
  // The two actions are handled after the labels are written, so their effect on the balance shows
  // at the next update at the earliest.
  if (engine().input().actionDown(Action::DinheiroMais)) wallet_->credit(10000, "key E (DINHEIRO +)");
  if (engine().input().actionDown(Action::DinheiroMenos)) wallet_->charge(10, "key T (DINHEIRO -)");
}

void Dinheiro::DINHEIROPOW() {
  wallet_->credit(1000000, "bonus (DINHEIROPOW)");
}
void Dinheiro::VIAGEM9800() {
  wallet_->credit(9800, "trip payment (VIAGEM9800)");
}
void Dinheiro::VIAGEM7400() {
  wallet_->credit(7400, "trip payment (VIAGEM7400)");
}
void Dinheiro::VIAGEM8200() {
  wallet_->credit(8200, "trip payment (VIAGEM8200)");
}
void Dinheiro::VIAGEM9300() {
  wallet_->credit(8900, "trip payment (VIAGEM9300)");
}
void Dinheiro::VIAGEM2850() {
  wallet_->credit(6800, "trip payment (VIAGEM2850)");
}
void Dinheiro::ANUNCIO50() {
  wallet_->credit(10, "ad bonus (ANUNCIO50)");
}
void Dinheiro::PEDAGIO100() {
  // The amount is positive here as well: the direction comes from calling charge() instead of
  // credit(), not from a sign.
  wallet_->charge(100, "toll (PEDAGIO100)");
}
void Dinheiro::VIAGEM6500() {
  wallet_->credit(6500, "trip payment (VIAGEM6500)");
}
void Dinheiro::VIAGEM1000() {
  wallet_->credit(1000, "trip payment (VIAGEM1000)");
}
void Dinheiro::VIAGEM5000() {
  wallet_->credit(5000, "trip payment (VIAGEM5000)");
}
void Dinheiro::VIAGEM6000() {
  wallet_->credit(6000, "trip payment (VIAGEM6000)");
}
void Dinheiro::VIAGEM7000() {
  wallet_->credit(7000, "trip payment (VIAGEM7000)");
}
void Dinheiro::VIAGEM7200() {
  wallet_->credit(7200, "trip payment (VIAGEM7200)");
}
void Dinheiro::VIAGEM7500() {
  wallet_->credit(7500, "trip payment (VIAGEM7500)");
}
void Dinheiro::VIAGEM6200() {
  wallet_->credit(6200, "trip payment (VIAGEM6200)");
}
void Dinheiro::VIAGEM7800() {
  wallet_->credit(7800, "trip payment (VIAGEM7800)");
}
void Dinheiro::VIAGEM11000() {
  wallet_->credit(11000, "trip payment (VIAGEM11000)");
}
void Dinheiro::VIAGEM10500() {
  wallet_->credit(10500, "trip payment (VIAGEM10500)");
}

BOLEIA_COMPONENT(Dinheiro) {
  t.field("MoneyUI", &Dinheiro::MoneyUI);
  t.field("MoneyUIof", &Dinheiro::MoneyUIof);
  // The strings are the names under which reflection knows the operations, so renaming a method in
  // C++ does not by itself change the name that callers outside the code use.
  t.op("DINHEIROPOW", &Dinheiro::DINHEIROPOW);
  t.op("VIAGEM9800", &Dinheiro::VIAGEM9800);
  t.op("VIAGEM7400", &Dinheiro::VIAGEM7400);
  t.op("VIAGEM8200", &Dinheiro::VIAGEM8200);
  t.op("VIAGEM9300", &Dinheiro::VIAGEM9300);
  t.op("VIAGEM2850", &Dinheiro::VIAGEM2850);
  t.op("ANUNCIO50", &Dinheiro::ANUNCIO50);
  t.op("PEDAGIO100", &Dinheiro::PEDAGIO100);
  t.op("VIAGEM6500", &Dinheiro::VIAGEM6500);
  t.op("VIAGEM1000", &Dinheiro::VIAGEM1000);
  t.op("VIAGEM5000", &Dinheiro::VIAGEM5000);
  t.op("VIAGEM6000", &Dinheiro::VIAGEM6000);
  t.op("VIAGEM7000", &Dinheiro::VIAGEM7000);
  t.op("VIAGEM7200", &Dinheiro::VIAGEM7200);
  t.op("VIAGEM7500", &Dinheiro::VIAGEM7500);
  t.op("VIAGEM6200", &Dinheiro::VIAGEM6200);
  t.op("VIAGEM7800", &Dinheiro::VIAGEM7800);
  t.op("VIAGEM11000", &Dinheiro::VIAGEM11000);
  t.op("VIAGEM10500", &Dinheiro::VIAGEM10500);
}

}  // namespace boleia
