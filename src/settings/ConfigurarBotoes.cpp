/*
 * Runs a wait for one pad press, with esperando as its state. EscolherBotao starts the wait and
 * mutes the game's actions; update ends it by clearing, cancelling or trying to bind, and
 * stopWaiting leaves the unmuting to lateUpdate. The bindings themselves live in the engine, and
 * remember() writes them to the preferences after a change. show() draws the labels from both, so
 * it has to run after either one changes.
 */
#include "settings/ConfigurarBotoes.hpp"

#include <fmt/format.h>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/ui/Label.hpp"
#include "settings/StoredBindings.hpp"

namespace boleia {

namespace {
constexpr std::int32_t kActions = static_cast<std::int32_t>(kActionCount);
}  // namespace

void ConfigurarBotoes::start() {
  // Loaded before show(), so the labels start with the stored buttons.
  loadStoredBindings(engine(), "ConfigurarBotoes", kKey, "pad buttons", engine().padButtons());
  show();
  say("");
}

void ConfigurarBotoes::EscolherBotao(std::int32_t action) {
  // A bad index returns before anything is touched, so a wait already running goes on.
  if (action < 0 || action >= kActions) {
    engine().log().warn("ConfigurarBotoes: no action {} (0 to {})", action, kActions - 1);
    return;
  }
  esperando = action;
  engine().input().setActionsMuted(true);
  // Drops an unmute still pending from a wait that ended this frame; otherwise lateUpdate would
  // unmute the new wait.
  unmuteAfterFrame_ = false;
  show();
  say(fmt::format("APERTE O BOTÃO PARA {} (START CANCELA, BACK: NENHUM)",
                  KeyBindings::info(static_cast<Action>(action)).name));
}

void ConfigurarBotoes::update() {
  if (esperando < 0) return;
  const Input& input = engine().input();
  const auto action = static_cast<Action>(esperando);
  PadBindings& pad = engine().padButtons();
  // No button, or given up: from the pad or from the keyboard (Back
  // presses Escape too, so it is asked first).
  if (input.padDown(PadButton::Back) || input.keyDown(Key::Backspace)) {
    pad.clear(action);
    remember();
    stopWaiting();
    say("");
    return;
  }
  if (input.padDown(PadButton::Start) || input.keyDown(Key::Escape)) {
    stopWaiting();
    say("");
    return;
  }
  // If several buttons go down in one frame, the lowest-numbered one is taken.
  for (std::size_t b = 0; b < static_cast<std::size_t>(PadButton::Count); ++b) {
    const auto button = static_cast<PadButton>(b);
    if (!input.padDown(button)) continue;
    std::string message;
    // Y is turned away before bind() is asked. For other buttons bind() answers with the action
    // that has it, and only an empty answer is saved. A refusal ends the wait as well, so the
    // player has to choose the action again.
    if (button == PadButton::Y) {
      message = fmt::format("O BOTÃO {} JÁ É DA CÂMERA", padLabel(button));
    } else if (auto taken = pad.bind(action, button)) {
      message = fmt::format("O BOTÃO {} JÁ É DE {}", padLabel(button), KeyBindings::info(*taken).name);
    } else {
      remember();
    }
    stopWaiting();
    // Still empty after a successful bind, which brings the hint back.
    say(message);
    return;
  }
}

void ConfigurarBotoes::lateUpdate() {
  if (!unmuteAfterFrame_) return;
  unmuteAfterFrame_ = false;
  engine().input().setActionsMuted(false);
}

void ConfigurarBotoes::onDisable() {
  // The panel closed while it waited: nothing is bound.
  if (esperando >= 0) {
    // Reset before show(), so the label goes from "..." back to its button.
    esperando = -1;
    show();
    engine().input().setActionsMuted(false);
  }
  unmuteAfterFrame_ = false;
}

void ConfigurarBotoes::stopWaiting() {
  esperando = -1;
  unmuteAfterFrame_ = true;  // the button taken does nothing else this frame
  show();
}

void ConfigurarBotoes::RestaurarPadrao() {
  // Ends a running wait first, so no label stays at "..." and the actions are unmuted.
  if (esperando >= 0) stopWaiting();
  engine().padButtons().restoreDefaults();
  remember();
  show();
  say("BOTÕES PADRÃO RESTAURADOS");
}

void ConfigurarBotoes::say(std::string_view text) {
  for (const auto& ref : mensagens)
    if (Label* m = ref.get()) m->setText(text.empty() ? std::string_view(dica) : text);
}

void ConfigurarBotoes::remember() {
  engine().prefs().setString(kKey, engine().padButtons().save());
}

void ConfigurarBotoes::show() {
  const PadBindings& pad = engine().padButtons();
  // Stops at the shorter of the label list and the action count, so a scene may have fewer or more
  // labels than actions.
  for (std::size_t i = 0; i < rotulos.size() && i < kActionCount; ++i) {
    Label* l = rotulos[i].get();
    if (!l) continue;
    const auto action = static_cast<std::int32_t>(i);
    l->setText(action == esperando ? std::string_view("...") : padLabel(pad.button(static_cast<Action>(i))));
  }
}

BOLEIA_COMPONENT(ConfigurarBotoes) {
  t.field("rotulos", &ConfigurarBotoes::rotulos);
  t.field("mensagens", &ConfigurarBotoes::mensagens);
  t.field("dica", &ConfigurarBotoes::dica);
  t.field("esperando", &ConfigurarBotoes::esperando);
  t.op("EscolherBotao", &ConfigurarBotoes::EscolherBotao);
  t.op("RestaurarPadrao", &ConfigurarBotoes::RestaurarPadrao);
}

}  // namespace boleia
