// The keyboard's actions and their keys: what a binding may take, how the
// keys are kept as a text and read back (a damaged text keeps what it can),
// and the input's view of actions, muted while the settings wait for a key;
// the same for the gamepad's buttons.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Input.hpp"
#include "platform/core/KeyBindings.hpp"
#include "platform/core/PadBindings.hpp"

namespace boleia {
namespace {

TEST(KeyBindingsTest, AKeyOfAnotherActionOfTheSamePlaceIsRefusedAndNamesIt) {
  struct Case {
    Action action;
    int slot;
    Key key;
    std::optional<Action> refusedBy;
  };
  const Case cases[] = {
      {Action::Frear, 0, Key::W, Action::Acelerar},         // both drive and walk
      {Action::Pular, 1, Key::C, Action::Agachar},          // both on foot
      {Action::Correr, 1, Key::F, Action::Porta},           // the door is driving and on foot
      {Action::FreioDeMao, 1, Key::C, std::nullopt},        // crouching is on foot only
      {Action::Correr, 1, Key::LeftControl, std::nullopt},  // shifting down is driving only
      {Action::Buzina, 0, Key::Escape, Action::Buzina},     // the pause's key takes no action
      {Action::Buzina, 0, KeyBindings::kNone, Action::Buzina},
  };
  for (const Case& c : cases) {
    KeyBindings keys;
    const Key before = keys.key(c.action, c.slot);
    EXPECT_EQ(keys.bind(c.action, c.slot, c.key), c.refusedBy)
        << KeyBindings::info(c.action).id << " " << keyLabel(c.key);
    EXPECT_EQ(keys.key(c.action, c.slot), c.refusedBy ? before : c.key);
  }
}

TEST(KeyBindingsTest, AKeyAlreadyOnTheActionMovesToTheOtherSlot) {
  KeyBindings keys;
  EXPECT_EQ(keys.bind(Action::Acelerar, 1, Key::Up), std::nullopt);
  EXPECT_EQ(keys.key(Action::Acelerar, 0), KeyBindings::kNone);
  EXPECT_EQ(keys.key(Action::Acelerar, 1), Key::Up);
  keys.restoreDefaults();
  EXPECT_TRUE(keys.isDefault());
}

TEST(KeyBindingsTest, SavedKeysReadBackAndWhatCannotBeUsedKeepsItsDefault) {
  KeyBindings chosen;
  // Swapped over: each key was another action's default. Read back whole,
  // not entry by entry against the defaults.
  chosen.clear(Action::Acelerar, 0);
  chosen.clear(Action::Acelerar, 1);
  ASSERT_EQ(chosen.bind(Action::Frear, 0, Key::Up), std::nullopt);
  ASSERT_EQ(chosen.bind(Action::Frear, 1, Key::W), std::nullopt);
  ASSERT_EQ(chosen.bind(Action::Acelerar, 0, Key::Down), std::nullopt);
  ASSERT_EQ(chosen.bind(Action::Acelerar, 1, Key::S), std::nullopt);
  KeyBindings read;
  std::string problems;
  read.load(chosen.save(), problems);
  EXPECT_EQ(problems, "");
  EXPECT_EQ(read.save(), chosen.save());

  struct Case {
    const char* text;
    const char* problem;
  };
  const Case damaged[] = {
      {"voar=k", "'voar=k' names no action"},
      {"buzina=tecla", "'buzina=tecla' is not two keys"},
      {"buzina=k,k", "'buzina=k,k' is not two keys"},
      {"buzina=k,j,l", "'buzina=k,j,l' is not two keys"},
      {"buzina=escape", "'buzina=escape' is not two keys"},
      {"buzina=w", "'buzina' takes a key of another action"},
      {"sem sinal de igual", "'sem sinal de igual' names no action"},
  };
  for (const Case& c : damaged) {
    KeyBindings keys;
    keys.bind(Action::Cambio, 0, Key::K);  // a load starts from the defaults
    keys.load(std::string(c.text) + ";ligarmotor=j", problems);
    EXPECT_EQ(problems, c.problem) << c.text;
    EXPECT_EQ(keys.key(Action::Buzina, 0), Key::H) << c.text;
    EXPECT_EQ(keys.key(Action::LigarMotor, 0), Key::J) << c.text << ": the readable entry is used";
    EXPECT_EQ(keys.key(Action::Cambio, 0), Key::M) << c.text;
  }
}

// The money display's E and T came after the other actions: a text saved
// before them reads as it was, and a key the player gave another action
// then is not taken back for them.
TEST(KeyBindingsTest, AnActionAddedSinceATextWasSavedGivesWayToThePlayersKeys) {
  KeyBindings keys;
  EXPECT_EQ(keys.key(Action::DinheiroMais, 0), Key::E);
  EXPECT_EQ(keys.key(Action::DinheiroMenos, 0), Key::T);
  std::string problems;
  keys.load("buzina=e,;cambio=m,", problems);
  EXPECT_EQ(problems, "");
  EXPECT_EQ(keys.key(Action::Buzina, 0), Key::E);
  EXPECT_EQ(keys.key(Action::DinheiroMais, 0), KeyBindings::kNone);
  EXPECT_EQ(keys.key(Action::DinheiroMenos, 0), Key::T);
  // Named in the text, the same clash is the newer entry's fault as before.
  keys.load("buzina=e,;dinheiromais=e,", problems);
  EXPECT_EQ(problems, "'buzina' takes a key of another action");
  EXPECT_EQ(keys.key(Action::DinheiroMais, 0), Key::E);
  EXPECT_EQ(keys.key(Action::Buzina, 0), Key::H);
}

TEST(KeyBindingsTest, TheInputReadsActionsByEitherKeyAndNotAtAllWhileMuted) {
  KeyBindings keys;
  keys.bind(Action::Buzina, 1, Key::K);
  Input input;
  input.setBindings(&keys);
  input.press(Key::K);
  EXPECT_TRUE(input.actionDown(Action::Buzina));
  EXPECT_TRUE(input.actionHeld(Action::Buzina));
  input.setActionsMuted(true);
  EXPECT_FALSE(input.actionDown(Action::Buzina));
  EXPECT_FALSE(input.actionHeld(Action::Buzina));
  EXPECT_TRUE(input.keyDown(Key::K)) << "the keys themselves still read";
  input.setActionsMuted(false);
  input.endFrame();
  input.release(Key::K);
  EXPECT_TRUE(input.actionUp(Action::Buzina));
  EXPECT_FALSE(input.actionHeld(Action::Buzina));

  Input alone;  // no bindings set: the defaults
  alone.press(Key::W);
  EXPECT_TRUE(alone.actionHeld(Action::Acelerar));
}

TEST(PadBindingsTest, AButtonOfAnotherActionOfTheSamePlaceOrOfThePauseOrCameraIsRefused) {
  struct Case {
    Action action;
    PadButton button;
    std::optional<Action> refusedBy;
  };
  const Case cases[] = {
      {Action::Cambio, PadButton::X, Action::Buzina},         // both driving
      {Action::Cambio, PadButton::DpadUp, Action::Acelerar},  // the directions are driving and on foot
      {Action::Correr, PadButton::B, Action::Porta},          // the door is driving and on foot
      {Action::Cambio, PadButton::RightStick, Action::LigarMotor},
      {Action::Correr, PadButton::X, std::nullopt},              // the horn is driving only
      {Action::DinheiroMais, PadButton::A, Action::FreioDeMao},  // the money's work everywhere
      {Action::Buzina, PadButton::Y, Action::Buzina},            // the camera's
      {Action::Buzina, PadButton::Start, Action::Buzina},        // the pause's
      {Action::Buzina, PadButton::Back, Action::Buzina},
      {Action::Buzina, PadBindings::kNone, Action::Buzina},
  };
  for (const Case& c : cases) {
    PadBindings pad;
    const PadButton before = pad.button(c.action);
    EXPECT_EQ(pad.bind(c.action, c.button), c.refusedBy)
        << KeyBindings::info(c.action).id << " " << padLabel(c.button);
    EXPECT_EQ(pad.button(c.action), c.refusedBy ? before : c.button);
  }
}

TEST(PadBindingsTest, SavedButtonsReadBackAndWhatCannotBeUsedKeepsItsDefault) {
  PadBindings chosen;
  // Swapped over, and one left without a button.
  chosen.clear(Action::MarchaAcima);
  ASSERT_EQ(chosen.bind(Action::MarchaAbaixo, PadButton::RightShoulder), std::nullopt);
  ASSERT_EQ(chosen.bind(Action::MarchaAcima, PadButton::LeftShoulder), std::nullopt);
  chosen.clear(Action::Buzina);
  PadBindings read;
  std::string problems;
  read.load(chosen.save(), problems);
  EXPECT_EQ(problems, "");
  EXPECT_EQ(read.save(), chosen.save());
  EXPECT_EQ(read.button(Action::Buzina), PadBindings::kNone);
  EXPECT_FALSE(read.isDefault());

  struct Case {
    const char* text;
    const char* problem;
  };
  const Case damaged[] = {
      {"voar=a", "'voar=a' names no action"},
      {"buzina=z", "'buzina=z' is not a button an action can have"},
      {"buzina=y", "'buzina=y' is not a button an action can have"},
      {"buzina=start", "'buzina=start' is not a button an action can have"},
      {"buzina=rb", "'buzina' takes a button of another action"},
      {"sem sinal de igual", "'sem sinal de igual' names no action"},
  };
  for (const Case& c : damaged) {
    PadBindings pad;
    pad.bind(Action::Cambio, PadButton::DpadUp);                         // a load starts from the defaults
    pad.load(std::string(c.text) + ";farois=;ligarmotor=ls", problems);  // the headlights' L3 freed for it
    EXPECT_EQ(problems, c.problem) << c.text;
    EXPECT_EQ(pad.button(Action::Buzina), PadButton::X) << c.text;
    EXPECT_EQ(pad.button(Action::LigarMotor), PadButton::LeftStick)
        << c.text << ": the readable entry is used";
    EXPECT_EQ(pad.button(Action::Cambio), PadBindings::kNone) << c.text;
  }
}

// An action reads its button as it reads its keys; Start and Back still
// press the back key and Y the camera's C, whatever the bindings.
TEST(PadBindingsTest, TheInputReadsActionsByTheirButtonAndTheFixedButtonsPressTheirKeys) {
  KeyBindings keys;
  PadBindings pad;
  Input input;
  input.setBindings(&keys);
  input.setPadBindings(&pad);
  pad.clear(Action::Esquerda);
  ASSERT_EQ(pad.bind(Action::Buzina, PadButton::DpadLeft), std::nullopt);
  input.pressPad(PadButton::DpadLeft);
  EXPECT_TRUE(input.actionDown(Action::Buzina));
  EXPECT_TRUE(input.actionHeld(Action::Buzina));
  EXPECT_FALSE(input.keyHeld(Key::H)) << "the pad presses no key for an action";
  input.setActionsMuted(true);
  EXPECT_FALSE(input.actionHeld(Action::Buzina));
  input.setActionsMuted(false);
  input.endFrame();
  EXPECT_FALSE(input.actionDown(Action::Buzina));
  input.releasePad(PadButton::DpadLeft);
  EXPECT_TRUE(input.actionUp(Action::Buzina));
  input.pressPad(PadButton::X);
  EXPECT_FALSE(input.actionHeld(Action::Buzina)) << "X is no longer the horn's";

  input.pressPad(PadButton::Start);
  EXPECT_TRUE(input.keyDown(Key::Escape));
  input.releasePad(PadButton::Start);
  EXPECT_FALSE(input.keyHeld(Key::Escape));
  input.pressPad(PadButton::Y);
  EXPECT_TRUE(input.keyHeld(Key::C));

  Input alone;  // no bindings set: the defaults
  alone.pressPad(PadButton::RightShoulder);
  EXPECT_TRUE(alone.actionHeld(Action::MarchaAcima));
}

}  // namespace
}  // namespace boleia
