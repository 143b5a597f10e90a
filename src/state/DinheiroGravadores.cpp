/*
 * Each frame this saves the marker, turns a marker of exactly 1 into the shared flag, hides the
 * button under that flag and then compares the typed text with the code. The flag is only raised
 * here, never lowered.
 */
#include "state/DinheiroGravadores.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/ui/InputField.hpp"
#include "state/DataGame.hpp"

namespace boleia {

void DinheiroGravadores::update() {
  engine().prefs().setFloat("ChaveKey", DataGame::ChaveKeyFloat);
  if (DataGame::ChaveKeyFloat == 1.0f) DataGame::ChaveKey = true;
  if (DataGame::ChaveKey && BotaoMais) BotaoMais->setActive(false);
  // Whole text, exact and case-sensitive; an empty code never matches.
  if (Field && !Key.empty() && Field->text() == Key) DataGame::Result = Valor;
}

BOLEIA_COMPONENT(DinheiroGravadores) {
  t.field("Field", &DinheiroGravadores::Field);
  t.field("BotaoMais", &DinheiroGravadores::BotaoMais);
  t.field("Key", &DinheiroGravadores::Key);
  t.field("Valor", &DinheiroGravadores::Valor);
  t.settingDefault("Key", "creatorCode");
}

}  // namespace boleia
