// The window, interface-size, volume and key settings: a saved choice is in
// force before the first frame, a damaged one falls back to its default
// with a log line, and a key button binds the next key pressed.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "game/GameFixture.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiLayer.hpp"
#include "settings/ConfigurarBotoes.hpp"
#include "settings/ConfigurarJanela.hpp"
#include "settings/ConfigurarTeclas.hpp"
#include "settings/ConfigurarVolumes.hpp"
#include "settings/EscalaInterface.hpp"

namespace boleia::test {
namespace {

// Starts five settings components together over a chosen set of stored values and checks what they
// make of them. A test fills `stored`, or leaves it empty for a fresh install, and calls
// startAll(), which copies the entries to the preferences, wires the labels and the slider and
// runs one frame. The results are read where the game uses them: the display, audio, interface
// layer, keys and pad buttons of the engine. Later changes go through operations called by name,
// and are checked both there and in the preferences.
class SystemSettingsTest : public GameFixture {
 protected:
  // Every settings component on one object, started, over `stored`.
  void startAll() {
    // Each entry keeps the type it was given, because a wrong type is one of the damages tested: a
    // float under "TelaCheia" has to arrive as a float. The copy comes before the components are
    // added, so that they find the values when they start.
    for (const PrefEntry& p : stored) {
      if (const auto* i = std::get_if<std::int32_t>(&p.value)) prefs().setInt(p.key, *i);
      if (const auto* f = std::get_if<float>(&p.value)) prefs().setFloat(p.key, *f);
      if (const auto* t = std::get_if<std::string>(&p.value)) prefs().setString(p.key, *t);
    }
    engine->createScene("Menu");
    GameObject& o = object("Configuracoes");
    janela = &add<ConfigurarJanela>(o);
    escala = &add<EscalaInterface>(o);
    volumes = &add<ConfigurarVolumes>(o);
    teclas = &add<ConfigurarTeclas>(o);
    botoes = &add<ConfigurarBotoes>(o);
    scaleSlider = &object("Escala").addComponent<Slider>();
    scaleSlider->setMaxValue(2.f);
    escala->slider = scaleSlider;
    message = &object("Mensagem").addComponent<TextLabel>();
    teclas->mensagens.emplace_back(message);
    padMessage = &object("MensagemGamepad").addComponent<TextLabel>();
    botoes->mensagens.emplace_back(padMessage);
    // The hint that stands on the message line while there is nothing else to say. The pad test
    // looks for this text to see that a message has been cleared.
    botoes->dica = "DICA";
    // Labels are created in the order of the Action values, so an action cast to an index finds
    // its own label in padButtons.
    for (std::size_t a = 0; a < kActionCount; ++a) {
      padButtons.push_back(&object("Botao" + std::to_string(a)).addComponent<TextLabel>());
      botoes->rotulos.emplace_back(padButtons.back());
    }
    // Two labels per action, first key and second key, so label 1 is the second key of accelerate
    // and label 2 the first of brake. Four are enough for the tests below.
    for (int b = 0; b < 4; ++b) {
      buttons.push_back(&object("Tecla" + std::to_string(b)).addComponent<TextLabel>());
      teclas->rotulos.emplace_back(buttons.back());
    }
    // The components start in this frame, so everything above has to be wired by now.
    frames(1);
  }
  // Counts warnings that contain the text. Callers expect exactly 1, which catches a missing line
  // as well as one logged twice, and they put a key in its quotes so that a component's name with
  // the same letters does not match.
  int warnings(std::string_view about) {
    int n = 0;
    for (const LogLine& l : engine->log().captured())
      n += l.level == LogLevel::Warn && l.text.find(about) != std::string::npos ? 1 : 0;
    return n;
  }
  std::vector<PrefEntry> stored;
  // These pointers do not own anything. They are null until startAll() has run, so a test calls it
  // before using them.
  ConfigurarJanela* janela = nullptr;
  EscalaInterface* escala = nullptr;
  ConfigurarVolumes* volumes = nullptr;
  ConfigurarTeclas* teclas = nullptr;
  ConfigurarBotoes* botoes = nullptr;
  TextLabel* padMessage = nullptr;
  std::vector<TextLabel*> padButtons;
  Slider* scaleSlider = nullptr;
  TextLabel* message = nullptr;
  std::vector<TextLabel*> buttons;
};

TEST_F(SystemSettingsTest, SavedChoicesAreInForceBeforeTheFirstFrame) {
  // Valid values that differ from the defaults, so none can pass by being ignored. In the pad text
  // "buzina" is emptied first, since X is its button by default and "cambio" could not take it
  // otherwise.
  stored = {{"Vsync", 0},
            {"LimiteFps", 0},
            {"TelaCheia", 1},
            {"Resolucao", 2},
            {"EscalaInterface", 0.8f},
            {"VolumeGeral", 0.8f},
            {"VolumeAmbiente", 0.25f},
            {"Teclas", std::string("buzina=k,")},
            {"BotoesControle", std::string("buzina=;cambio=x")}};
  startAll();
  const DisplaySettings& d = engine->display();
  EXPECT_FALSE(d.vsync);
  EXPECT_EQ(d.frameCap, 0);
  EXPECT_TRUE(d.fullscreen);
  EXPECT_EQ(d.width, 1920);
  EXPECT_EQ(d.height, 1080);
  EXPECT_FLOAT_EQ(UiLayer::of(*engine).scale(), 0.8f);
  EXPECT_FLOAT_EQ(scaleSlider->value(), 0.8f);
  EXPECT_FLOAT_EQ(engine->audio().masterVolume, 0.8f);
  EXPECT_FLOAT_EQ(engine->audio().volumeOf(SoundKind::Ambience), 0.25f);
  // This kind has no stored entry, and a volume never saved stands at full.
  EXPECT_FLOAT_EQ(engine->audio().volumeOf(SoundKind::Engine), 1.f);
  EXPECT_EQ(engine->keys().key(Action::Buzina, 0), Key::K);
  EXPECT_EQ(engine->padButtons().button(Action::Cambio), PadButton::X);
  EXPECT_EQ(padButtons[static_cast<std::size_t>(Action::Cambio)]->text(), "X");
  EXPECT_EQ(padButtons[static_cast<std::size_t>(Action::Buzina)]->text(), "—");
  // Good values must not log a line of any level. The streamed text is evaluated only when the
  // check fails, which means there is a line, so front() is not called on an empty list.
  EXPECT_EQ(engine->log().captured().size(), 0u) << engine->log().captured().front().text;
}

TEST_F(SystemSettingsTest, ADamagedChoiceFallsBackToItsDefaultWithALogLine) {
  // Three sorts of damage: a number out of range (Vsync 3, scale 40, volume -1), a number in range
  // but not offered (45 frames), and a wrong type (a float for "TelaCheia", a text for a volume,
  // an integer for the pad buttons). The key text is half good: W is already the second key of
  // accelerate, while K is free.
  stored = {{"Vsync", 3},
            {"LimiteFps", 45},
            {"TelaCheia", 0.5f},
            {"Resolucao", 9},
            {"EscalaInterface", 40.f},
            {"VolumeMotor", -1.f},
            {"VolumeEfeitos", std::string("alto")},
            {"Teclas", std::string("buzina=w;cambio=k")},
            {"BotoesControle", 7}};
  startAll();
  const DisplaySettings& d = engine->display();
  EXPECT_TRUE(d.vsync);
  EXPECT_EQ(d.frameCap, 60);
  EXPECT_FALSE(d.fullscreen);
  EXPECT_EQ(d.width, 0) << "no size chosen: the window keeps its own";
  // A stored scale of 40 is dropped for the default and not cut to the maximum. Only a scale
  // chosen while playing is clamped, as the next test shows.
  EXPECT_FLOAT_EQ(UiLayer::of(*engine).scale(), 1.f);
  EXPECT_FLOAT_EQ(engine->audio().volumeOf(SoundKind::Engine), 1.f);
  EXPECT_FLOAT_EQ(engine->audio().volumeOf(SoundKind::Effects), 1.f);
  EXPECT_EQ(engine->keys().key(Action::Buzina, 0), Key::H);
  EXPECT_EQ(engine->keys().key(Action::Cambio, 0), Key::K) << "the readable entry is used";
  for (const char* key : {"'Vsync'", "'LimiteFps'", "'TelaCheia'", "'Resolucao'", "'EscalaInterface'",
                          "'VolumeMotor'", "'VolumeEfeitos'"})
    EXPECT_EQ(warnings(key), 1) << key;
  EXPECT_EQ(
      warnings("ConfigurarTeclas: the saved keys could not all be used ('buzina' takes a key of another "
               "action)"),
      1);
  // A value that is not a text has no readable entries to rescue, so the whole pad layout stays at
  // its default.
  EXPECT_TRUE(engine->padButtons().isDefault());
  EXPECT_EQ(warnings("ConfigurarBotoes: the saved pad buttons could not all be used (it is not a text)"), 1);
}

TEST_F(SystemSettingsTest, ChoicesApplyAtOnceAndAreStored) {
  startAll();
  call(*janela, "AlternarVsync");
  call(*janela, "LimitarFps", Arg::integer(30));
  call(*janela, "LimitarFps", Arg::integer(45));  // refused
  // Turns full screen on, and the size picked in the next call turns it off again. That is why
  // both the display and the stored value end at off.
  call(*janela, "TelaCheia");
  call(*janela, "Resolucao", Arg::integer(1));       // a size is a window's
  call(*escala, "DefinirEscala", Arg::number(9.f));  // clamped
  call(*volumes, "VolumeInterface", Arg::number(0.4f));
  const DisplaySettings& d = engine->display();
  EXPECT_FALSE(d.vsync);
  EXPECT_EQ(d.frameCap, 30);
  EXPECT_FALSE(d.fullscreen);
  EXPECT_EQ(d.width, 1600);
  EXPECT_FLOAT_EQ(UiLayer::of(*engine).scale(), EscalaInterface::kMax);
  EXPECT_FLOAT_EQ(engine->audio().volumeOf(SoundKind::Interface), 0.4f);
  EXPECT_EQ(prefs().getInt("Vsync", -1), 0);
  // The refused 45 touched neither the display nor the store, so the 30 chosen before it is still
  // there.
  EXPECT_EQ(prefs().getInt("LimiteFps", -1), 30);
  EXPECT_EQ(prefs().getInt("TelaCheia", -1), 0);
  EXPECT_EQ(prefs().getInt("Resolucao", -1), 1);
  EXPECT_FLOAT_EQ(prefs().getFloat("EscalaInterface"), EscalaInterface::kMax);
  EXPECT_FLOAT_EQ(prefs().getFloat("VolumeInterface"), 0.4f);
}

TEST_F(SystemSettingsTest, AKeyButtonTakesTheNextKeyRefusesATakenOneAndRestoresTheDefaults) {
  startAll();
  EXPECT_EQ(buttons[0]->text(), "↑");
  EXPECT_EQ(buttons[1]->text(), "W");
  // While a button waits, its label shows dots and the game's actions are muted, so the key
  // pressed to be bound does not also drive the truck.
  call(*teclas, "EscolherTecla", Arg::integer(1));  // accelerate, second key
  EXPECT_EQ(buttons[1]->text(), "...");
  EXPECT_TRUE(engine->input().actionsMuted());
  engine->input().press(Key::K);
  frames(1);
  EXPECT_FALSE(engine->input().actionsMuted());
  EXPECT_EQ(buttons[1]->text(), "K");
  EXPECT_EQ(engine->keys().key(Action::Acelerar, 1), Key::K);
  // Thirteen characters are just the first entry, an action's name with its two keys: "up" kept in
  // the first place and "k" new in the second. The other actions' defaults can change without
  // breaking this line.
  EXPECT_EQ(prefs().getString("Teclas").substr(0, 13), "acelerar=up,k");

  call(*teclas, "EscolherTecla", Arg::integer(2));  // brake, first key
  // K is still down from the binding above. It is let go and a frame passes, so that the next
  // press is a fresh one and not a key being held.
  engine->input().press(Key::K);
  engine->input().release(Key::K);
  frames(1);
  engine->input().press(Key::K);
  frames(1);
  EXPECT_EQ(message->text(), "A TECLA K JÁ É DE ACELERAR");
  // A refusal changes nothing: brake keeps its arrow, and K stays with accelerate.
  EXPECT_EQ(buttons[2]->text(), "↓");

  call(*teclas, "EscolherTecla", Arg::integer(0));
  engine->input().press(Key::Escape);  // gives up
  frames(1);
  EXPECT_EQ(buttons[0]->text(), "↑");
  // The same place is chosen twice to set the two ways out apart: Escape leaves the binding as it
  // was, Backspace empties it.
  call(*teclas, "EscolherTecla", Arg::integer(0));
  engine->input().press(Key::Backspace);  // no key
  frames(1);
  EXPECT_EQ(buttons[0]->text(), "—");
  EXPECT_EQ(engine->keys().key(Action::Acelerar, 0), KeyBindings::kNone);

  // Two changes have to be undone at once: the emptied first place and the K in the second.
  call(*teclas, "RestaurarPadrao");
  EXPECT_TRUE(engine->keys().isDefault());
  EXPECT_EQ(buttons[0]->text(), "↑");
  EXPECT_EQ(buttons[1]->text(), "W");
  EXPECT_EQ(message->text(), "TECLAS PADRÃO RESTAURADAS");
  EXPECT_EQ(prefs().getString("Teclas"), engine->keys().save());
}

// The gamepad's column: a press waits for the next pad button (the keys
// and the other buttons do nothing meanwhile); one another action of the
// same place has, or the camera's Y, is refused with a message; Start or
// Escape gives up, Back leaves none; RESTAURAR PADRÃO puts the defaults back.
TEST_F(SystemSettingsTest, APadButtonTakesTheNextButtonRefusesATakenOneAndRestoresTheDefaults) {
  startAll();
  Input& input = engine->input();
  const auto label = [&](Action a) { return padButtons[static_cast<std::size_t>(a)]->text(); };
  EXPECT_EQ(label(Action::Buzina), "X");
  EXPECT_EQ(padMessage->text(), "DICA");
  const auto choose = [&](Action a) { call(*botoes, "EscolherBotao", Arg::integer(static_cast<int>(a))); };
  // The release comes after the frame, so the waiting component sees the button down. When tap
  // returns, no frame has run with the button up yet.
  const auto tap = [&](PadButton b) {
    input.pressPad(b);
    frames(1);
    input.releasePad(b);
  };
  choose(Action::Cambio);
  EXPECT_EQ(label(Action::Cambio), "...");
  EXPECT_EQ(padMessage->text(), "APERTE O BOTÃO PARA CÂMBIO (START CANCELA, BACK: NENHUM)");
  EXPECT_TRUE(input.actionsMuted());
  input.press(Key::K);  // a key is no button: still waiting
  frames(1);
  input.release(Key::K);
  // The component keeps the index of the action it is waiting for, and -1 when it waits for none,
  // as checked further down.
  EXPECT_EQ(botoes->esperando, static_cast<int>(Action::Cambio));
  tap(PadButton::X);
  // X is the horn's by default, so it is refused and the gear action goes back to having no
  // button.
  EXPECT_EQ(padMessage->text(), "O BOTÃO X JÁ É DE BUZINA");
  EXPECT_EQ(label(Action::Cambio), "—");
  // One frame with X released passes before the mute is checked.
  frames(1);
  EXPECT_FALSE(input.actionsMuted());

  choose(Action::Cambio);
  tap(PadButton::Y);
  EXPECT_EQ(padMessage->text(), "O BOTÃO Y JÁ É DA CÂMERA");
  // Emptying the horn frees X, so the choice refused a moment ago is accepted below. It also shows
  // that an answer clears the last refusal from the message line.
  choose(Action::Buzina);
  tap(PadButton::Back);  // no button
  EXPECT_EQ(label(Action::Buzina), "—");
  EXPECT_EQ(padMessage->text(), "DICA");
  choose(Action::Cambio);
  tap(PadButton::X);
  EXPECT_EQ(label(Action::Cambio), "X");
  EXPECT_EQ(engine->padButtons().button(Action::Cambio), PadButton::X);
  EXPECT_EQ(prefs().getString("BotoesControle"), engine->padButtons().save());
  choose(Action::Cambio);
  tap(PadButton::Start);  // gives up
  EXPECT_EQ(label(Action::Cambio), "X");
  choose(Action::Cambio);
  input.press(Key::Escape);  // from the keyboard too
  frames(1);
  input.release(Key::Escape);
  EXPECT_EQ(label(Action::Cambio), "X");
  EXPECT_EQ(botoes->esperando, -1);

  // The horn and the gear action have traded places by now. Restoring has to give X back to the
  // first and take it from the second, or both would hold it.
  call(*botoes, "RestaurarPadrao");
  EXPECT_TRUE(engine->padButtons().isDefault());
  EXPECT_EQ(label(Action::Buzina), "X");
  EXPECT_EQ(label(Action::Cambio), "—");
  EXPECT_EQ(padMessage->text(), "BOTÕES PADRÃO RESTAURADOS");
  EXPECT_EQ(prefs().getString("BotoesControle"), engine->padButtons().save());
}

}  // namespace
}  // namespace boleia::test
