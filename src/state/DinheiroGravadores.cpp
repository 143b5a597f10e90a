/*
 * Compares the typed text with Key along two separate paths. Listeners registered in start react
 * to edits and write only the result line, while update repeats the comparison every frame and
 * sets the balance through the Wallet. awake has to fetch that wallet first, since update uses it
 * unchecked.
 */
#include "state/DinheiroGravadores.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Label.hpp"
#include "state/DataGame.hpp"
#include "state/Wallet.hpp"

namespace boleia {

void DinheiroGravadores::awake() {
  wallet_ = &Wallet::of(engine());
}

void DinheiroGravadores::start() {
  InputField* field = Field.get();
  if (!field) return;
  // The listeners hold a reference to the box, not a bare pointer, and look it up on each call, so
  // they do nothing once it no longer resolves.
  ComponentRef<DinheiroGravadores> self(this);
  field->onValueChanged().addListener([self](const std::string&) {
    if (DinheiroGravadores* box = self.get())
      if (Label* line = box->Resultado.get()) line->setText("");
  });
  field->onEndEdit().addListener([self](const std::string&) {
    if (DinheiroGravadores* box = self.get()) box->Conferir();
  });
}

void DinheiroGravadores::Conferir() {
  Label* line = Resultado.get();
  const InputField* field = Field.get();
  if (!line || !field) return;
  if (field->text().empty()) {
    line->setText("");
  } else {
    const bool accepted = !Key.empty() && field->text() == Key;
    line->setText(accepted ? kAceito : kInvalido);
    line->color = accepted ? corAceito : corInvalido;
  }
}

// Matching text can stay in the field: setBalance returns early while the balance equals Valor.
// With Valor 5000, a charge of 100 leaves 4900 and the next update puts 5000 back.
void DinheiroGravadores::update() {
  if (DataGame::ChaveKeyFloat == 1.0f) DataGame::ChaveKey = true;
  if (DataGame::ChaveKey && BotaoMais) BotaoMais->setActive(false);
  // Whole text, exact and case-sensitive; an empty code never matches.
  if (Field && !Key.empty() && Field->text() == Key) wallet_->setBalance(Valor, "creator code");
}

BOLEIA_COMPONENT(DinheiroGravadores) {
  t.field("Field", &DinheiroGravadores::Field);
  t.field("BotaoMais", &DinheiroGravadores::BotaoMais);
  t.field("Key", &DinheiroGravadores::Key);
  t.field("Valor", &DinheiroGravadores::Valor);
  t.field("Resultado", &DinheiroGravadores::Resultado);
  t.field("corAceito", &DinheiroGravadores::corAceito);
  t.field("corInvalido", &DinheiroGravadores::corInvalido);
  t.op("Conferir", &DinheiroGravadores::Conferir);
  t.settingDefault("Key", "creatorCode");
}

}  // namespace boleia
