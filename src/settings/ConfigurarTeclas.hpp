#pragma once
// The keyboard's keys for each action, changed in the settings: a press
// on one of an action's two key buttons waits for the next key, which goes
// there (Escape gives up, Backspace empties the slot). A key that another
// action of the same place (driving, on foot) already has is refused with
// a message naming that action. RESTAURAR PADRÃO puts every default back.
// Every change is remembered at once under "Teclas" and the bindings are
// read again when this component's scene starts; a saved entry that cannot
// be used keeps its default, with a line in the log.
//
// While it waits, the game's actions read as untouched, so the key taken
// for a binding does nothing else in that frame.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"

namespace boleia {

class Label;

class ConfigurarTeclas : public Component {
 public:
  static constexpr const char* kKey = "Teclas";  // string, KeyBindings::save()

  // One label per key button: action 0 slot 0, action 0 slot 1, action 1
  // slot 0, ... (the button's text).
  std::vector<ComponentRef<Label>> rotulos;
  // Where the answers go ("A TECLA W JÁ É DE ACELERAR"): one per page of keys.
  std::vector<ComponentRef<Label>> mensagens;
  // The button waiting for a key (action × 2 + slot), -1 for none.
  std::int32_t esperando = -1;

  void start() override;
  void update() override;
  void lateUpdate() override;
  void onDisable() override;

  // `button` is action × 2 + slot.
  void EscolherTecla(std::int32_t button);
  void RestaurarPadrao();

 private:
  void stopWaiting();
  void show();
  void remember();
  void say(std::string_view text);
  bool unmuteAfterFrame_ = false;
};

}  // namespace boleia
