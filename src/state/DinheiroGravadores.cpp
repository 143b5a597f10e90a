#include "state/DinheiroGravadores.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/ui/InputField.hpp"
#include "state/DataGame.hpp"
#include "state/Wallet.hpp"

namespace boleia {

void DinheiroGravadores::awake() {
  wallet_ = &Wallet::of(engine());
}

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
  t.settingDefault("Key", "creatorCode");
}

}  // namespace boleia
