/*
 * Keeps the balance labels and the stored balance up to date with DataGame::Result. Each update
 * formats the text if needed, sets the labels, saves, and only then reads the two keys that alter
 * the balance. The operations merely add or subtract a fixed amount, so the labels and the store
 * follow at the next update.
 */
#include "state/Dinheiro.hpp"

#include <bit>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/format/NumberFormat.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/ui/Label.hpp"
#include "state/DataGame.hpp"

namespace boleia {

void Dinheiro::awake() {
  // Looked up once and kept; update uses the pointer without a check, so awake has to run first.
  format_ = &numberFormatter(engine().services());
}

void Dinheiro::update() {
  // The text only changes with the balance; formatting it again each frame
  // would give the same string.
  const float balance = DataGame::Result;
  // hasShown_ forces the first formatting: shown_ starts at 0, so a starting balance of 0 would
  // otherwise leave the text empty. Comparing bits also lets a NaN equal itself, where a float
  // comparison would format it again each frame.
  if (!hasShown_ || std::bit_cast<std::uint32_t>(balance) != std::bit_cast<std::uint32_t>(shown_)) {
    format_->currencyInto(balance, text_);
    shown_ = balance;
    hasShown_ = true;
  }
  // Either label may be unset. The text is set every frame, even when unchanged, so a label
  // assigned later still gets it.
  if (MoneyUIof) MoneyUIof->setText(text_);
  if (MoneyUI) MoneyUI->setText(text_);
  // Saved before the keys below are read, so a change they make is shown and stored one update
  // later.
  engine().prefs().setFloat("Dinheiro", DataGame::Result);
  if (engine().input().keyDown(Key::E)) DataGame::Result += 10000;
  if (engine().input().keyDown(Key::T)) DataGame::Result -= 10;
}

void Dinheiro::DINHEIROPOW() {
  // The balance is a float, which holds whole amounts exactly up to 16,777,216: sixteen of these
  // credits from 0 give exactly 16,000,000.
  DataGame::Result += 1000000;
}
void Dinheiro::VIAGEM9800() {
  DataGame::Result += 9800;
}
void Dinheiro::VIAGEM7400() {
  DataGame::Result += 7400;
}
void Dinheiro::VIAGEM8200() {
  DataGame::Result += 8200;
}
void Dinheiro::VIAGEM9300() {
  DataGame::Result += 8900;
}
void Dinheiro::VIAGEM2850() {
  DataGame::Result += 6800;
}
void Dinheiro::ANUNCIO50() {
  DataGame::Result += 10;
}
void Dinheiro::PEDAGIO100() {
  // There is no lower limit: a balance of 50 becomes -50.
  DataGame::Result -= 100;
}
void Dinheiro::VIAGEM6500() {
  DataGame::Result += 6500;
}
void Dinheiro::VIAGEM1000() {
  DataGame::Result += 1000;
}
void Dinheiro::VIAGEM5000() {
  DataGame::Result += 5000;
}
void Dinheiro::VIAGEM6000() {
  DataGame::Result += 6000;
}
void Dinheiro::VIAGEM7000() {
  DataGame::Result += 7000;
}
void Dinheiro::VIAGEM7200() {
  DataGame::Result += 7200;
}
void Dinheiro::VIAGEM7500() {
  DataGame::Result += 7500;
}
void Dinheiro::VIAGEM6200() {
  DataGame::Result += 6200;
}
void Dinheiro::VIAGEM7800() {
  DataGame::Result += 7800;
}
void Dinheiro::VIAGEM11000() {
  DataGame::Result += 11000;
}
void Dinheiro::VIAGEM10500() {
  DataGame::Result += 10500;
}

// Only the label references are registered as fields. The formatter, the text and the last shown
// value are left out because awake and the first update set them again.
BOLEIA_COMPONENT(Dinheiro) {
  t.field("MoneyUI", &Dinheiro::MoneyUI);
  t.field("MoneyUIof", &Dinheiro::MoneyUIof);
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
