// The keyboard's actions and their keys: what a binding may take, how the
// keys are kept as a text and read back (a damaged text keeps what it can),
// and the input's view of actions, muted while the settings wait for a key.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/GamepadButtons.hpp"
#include "platform/core/Input.hpp"
#include "platform/core/KeyBindings.hpp"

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

// The pad's buttons follow the player's bindings: X still sounds a horn
// moved from H to J, and lets go of J even when the horn moves again while
// it is held; a horn with no key leaves X silent; Y and Start keep their keys.
TEST(GamepadButtonsTest, ButtonsPressTheKeysTheirActionsHaveNow) {
  KeyBindings keys;
  Input input;
  input.setBindings(&keys);
  GamepadButtons pad;
  EXPECT_EQ(GamepadButtons::keyFor(PadButton::X, KeyBindings{}), Key::H);
  EXPECT_EQ(GamepadButtons::keyFor(PadButton::RightShoulder, KeyBindings{}), Key::LeftShift);
  EXPECT_EQ(GamepadButtons::keyFor(PadButton::Y, keys), Key::C);
  EXPECT_EQ(GamepadButtons::keyFor(PadButton::Start, keys), Key::Escape);

  ASSERT_FALSE(keys.bind(Action::Buzina, 0, Key::J));
  pad.press(input, PadButton::X);
  EXPECT_TRUE(input.keyHeld(Key::J));
  EXPECT_FALSE(input.keyHeld(Key::H));
  EXPECT_TRUE(input.actionHeld(Action::Buzina));
  ASSERT_FALSE(keys.bind(Action::Buzina, 0, Key::K));
  pad.release(input, PadButton::X);
  EXPECT_FALSE(input.keyHeld(Key::J));
  EXPECT_FALSE(input.actionHeld(Action::Buzina));

  keys.clear(Action::Buzina, 0);
  pad.press(input, PadButton::X);
  EXPECT_FALSE(input.actionHeld(Action::Buzina));
  pad.release(input, PadButton::X);
}

}  // namespace
}  // namespace boleia
