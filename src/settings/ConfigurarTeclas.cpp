/*
 * Lets the player rebind keys through a small wait state held in esperando. EscolherTecla() picks
 * a button and mutes the game's actions, update() takes the first key it finds down, and
 * stopWaiting() ends the wait while leaving the mute for lateUpdate() to lift. The bindings
 * themselves live in the engine; this component edits them, stores them as one string and redraws
 * the labels from them.
 */
#include "settings/ConfigurarTeclas.hpp"

#include <fmt/format.h>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/ui/Label.hpp"
#include "settings/StoredBindings.hpp"

namespace boleia {

namespace {
constexpr std::int32_t kButtons = static_cast<std::int32_t>(kActionCount) * KeyBindings::kSlots;

// Undoes action × 2 + slot: button 5 is action 2 (5 / 2), slot 1 (5 % 2). Both helpers expect a
// button already checked against 0 to kButtons - 1.
Action actionOf(std::int32_t button) {
  return static_cast<Action>(button / KeyBindings::kSlots);
}
int slotOf(std::int32_t button) {
  return button % KeyBindings::kSlots;
}
}  // namespace

void ConfigurarTeclas::start() {
  loadStoredBindings(engine(), "ConfigurarTeclas", kKey, "keys", engine().keys());
  show();
}

void ConfigurarTeclas::EscolherTecla(std::int32_t button) {
  if (button < 0 || button >= kButtons) {
    engine().log().warn("ConfigurarTeclas: no key button {} (0 to {})", button, kButtons - 1);
    return;
  }
  esperando = button;
  engine().input().setActionsMuted(true);
  // Cancels an unmute still pending from a wait that ended earlier in this frame; without this,
  // lateUpdate() would unmute the actions during the new wait.
  unmuteAfterFrame_ = false;
  show();
  say(fmt::format("APERTE A TECLA PARA {} (ESC CANCELA, APAGAR: NENHUMA)",
                  KeyBindings::info(actionOf(button)).name));
}

void ConfigurarTeclas::update() {
  if (esperando < 0) return;
  const Input& input = engine().input();
  // Keys are tried in enum order, so with several down the lowest one decides and the rest are
  // ignored.
  for (std::size_t k = 0; k < static_cast<std::size_t>(Key::Count); ++k) {
    const auto key = static_cast<Key>(k);
    if (!input.keyDown(key)) continue;
    const Action action = actionOf(esperando);
    const int slot = slotOf(esperando);
    std::string message;
    if (key == Key::Escape) {
      // given up: the key stays as it was
    } else if (key == Key::Backspace) {
      engine().keys().clear(action, slot);
      remember();
    } else if (auto taken = engine().keys().bind(action, slot, key)) {
      message = fmt::format("A TECLA {} JÁ É DE {}", keyLabel(key), KeyBindings::info(*taken).name);
    } else {
      remember();
    }
    stopWaiting();
    // After Escape, Backspace or a successful bind the message is empty, which wipes the prompt.
    say(message);
    return;
  }
}

void ConfigurarTeclas::lateUpdate() {
  if (!unmuteAfterFrame_) return;
  unmuteAfterFrame_ = false;
  engine().input().setActionsMuted(false);
}

// Lifts the mute itself instead of leaving it to lateUpdate(), so closing the panel in the middle
// of a wait does not leave the actions muted.
void ConfigurarTeclas::onDisable() {
  // The panel closed while it waited: nothing is bound.
  if (esperando >= 0) {
    esperando = -1;
    show();
  }
  unmuteAfterFrame_ = false;
  engine().input().setActionsMuted(false);
}

void ConfigurarTeclas::stopWaiting() {
  esperando = -1;
  unmuteAfterFrame_ = true;  // the key taken does nothing else this frame
  show();
}

void ConfigurarTeclas::RestaurarPadrao() {
  // Ends a wait first, so the next key is not bound over the fresh defaults.
  if (esperando >= 0) stopWaiting();
  engine().keys().restoreDefaults();
  remember();
  show();
  say("TECLAS PADRÃO RESTAURADAS");
}

void ConfigurarTeclas::say(std::string_view text) {
  for (const auto& ref : mensagens)
    if (Label* m = ref.get()) m->setText(text);
}

void ConfigurarTeclas::remember() {
  engine().prefs().setString(kKey, engine().keys().save());
}

void ConfigurarTeclas::show() {
  const KeyBindings& keys = engine().keys();
  // Stops at the shorter of the label list and the button count, so a panel may have fewer labels
  // than buttons, and extra ones are left untouched.
  for (std::size_t i = 0; i < rotulos.size() && i < static_cast<std::size_t>(kButtons); ++i) {
    Label* l = rotulos[i].get();
    if (!l) continue;
    const auto button = static_cast<std::int32_t>(i);
    l->setText(button == esperando ? std::string_view("...")
                                   : keyLabel(keys.key(actionOf(button), slotOf(button))));
  }
}

BOLEIA_COMPONENT(ConfigurarTeclas) {
  t.field("rotulos", &ConfigurarTeclas::rotulos);
  t.field("mensagens", &ConfigurarTeclas::mensagens);
  t.field("esperando", &ConfigurarTeclas::esperando);
  t.op("EscolherTecla", &ConfigurarTeclas::EscolherTecla);
  t.op("RestaurarPadrao", &ConfigurarTeclas::RestaurarPadrao);
}

}  // namespace boleia
