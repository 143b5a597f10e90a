#pragma once
// The gamepad's button for each action, changed in the settings: a press on
// an action's button waits for the next pad button, which goes there
// (Start or Escape gives up, Back or Backspace leaves the action without
// one). A button that another action of the same place already has is
// refused with a message naming that action; Y (the camera) and Start and
// Back (the pause) take no action. RESTAURAR PADRÃO puts every default
// back. Every change is remembered at once under "BotoesControle" and the
// buttons are read again when this component's scene starts; a saved
// entry that cannot be used keeps its default, with a line in the log.
//
// While it waits, the game's actions read as untouched, so the button taken
// does nothing else in that frame. The sticks and the triggers stay as they
// are (steering, throttle, brake).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"

namespace boleia {

class Label;

class ConfigurarBotoes : public Component {
 public:
  static constexpr const char* kKey = "BotoesControle";  // string, PadBindings::save()

  // One label per action, in the actions' order (the button's text).
  std::vector<ComponentRef<Label>> rotulos;
  // Where the answers go ("O BOTÃO A JÁ É DE PULAR").
  std::vector<ComponentRef<Label>> mensagens;
  // What the message line says when there is nothing to answer.
  std::string dica;
  // The action waiting for a button, -1 for none.
  std::int32_t esperando = -1;

  void start() override;
  void update() override;
  void lateUpdate() override;
  void onDisable() override;

  void EscolherBotao(std::int32_t action);
  void RestaurarPadrao();

 private:
  void stopWaiting();
  void show();
  void remember();
  void say(std::string_view text);
  bool unmuteAfterFrame_ = false;
};

}  // namespace boleia
