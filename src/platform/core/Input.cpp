/*
 * Maps keys and pad buttons to and from names, records pad presses and releases, and answers
 * whether an action is down, held or up. A pad press sets the button's own state and, for Start,
 * Back and Y, also presses a fixed key, so code that reads only keys reacts too. Action queries
 * accept either device and use default bindings when none are attached.
 */
#include "platform/core/Input.hpp"

#include <string>

#include "platform/core/KeyBindings.hpp"
#include "platform/core/PadBindings.hpp"

namespace boleia {

namespace {
// A name's position is its Key value, so the order must follow the enum; the assert below catches
// a wrong count but not two swapped names.
constexpr std::string_view kNames[] = {
    "a",      "b",     "c",      "d",    "e",         "f",          "g",           "h",         "i",
    "j",      "k",     "l",      "m",    "n",         "o",          "p",           "q",         "r",
    "s",      "t",     "u",      "v",    "w",         "x",          "y",           "z",         "0",
    "1",      "2",     "3",      "4",    "5",         "6",          "7",           "8",         "9",
    "escape", "space", "return", "tab",  "backspace", "left shift", "right shift", "left ctrl", "right ctrl",
    "up",     "down",  "left",   "right"};
static_assert(std::size(kNames) == static_cast<std::size_t>(Key::Count));
}  // namespace

// Case is folded before the aliases are tried, so "ESC" becomes "esc", then "escape". An unknown
// or empty name gives nullopt.
std::optional<Key> keyFromName(std::string_view name) {
  std::string lower(name);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF.
  for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (lower == "back" || lower == "esc") lower = "escape";
  if (lower == "enter") lower = "return";
  for (std::size_t i = 0; i < std::size(kNames); ++i)
    if (kNames[i] == lower) return static_cast<Key>(i);
  return std::nullopt;
}

// The key must be below Key::Count, as it indexes the table directly.
std::string_view keyName(Key key) {
  return kNames[static_cast<std::size_t>(key)];
}

namespace {
constexpr std::string_view kPadNames[] = {"a",  "b",  "x",    "y",    "lb",    "rb",    "ls",
                                          "rs", "up", "down", "left", "right", "start", "back"};
static_assert(std::size(kPadNames) == static_cast<std::size_t>(PadButton::Count));
}  // namespace

// Takes no aliases: "back" is the pad button here, while keyFromName reads it as escape.
std::optional<PadButton> padButtonFromName(std::string_view name) {
  std::string lower(name);
  for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (std::size_t i = 0; i < std::size(kPadNames); ++i)
    if (kPadNames[i] == lower) return static_cast<PadButton>(i);
  return std::nullopt;
}

std::string_view padButtonName(PadButton button) {
  return kPadNames[static_cast<std::size_t>(button)];
}

Key fixedKeyOf(PadButton button) {
  switch (button) {
    case PadButton::Start:
    case PadButton::Back:
      return Key::Escape;
    case PadButton::Y:
      return Key::C;
    default:
      return Key::Count;
  }
}

void Input::pressPad(PadButton b) {
  // A press while already held is dropped, so one hold sets the down edge once.
  if (padIndex(b) >= padHeld_.size() || padHeld_[padIndex(b)]) return;
  // The scope lives to the end of the function, so the nested key press below happens inside it.
  InputTapScope scope(tap_, {.kind = InputEvent::Kind::Pad, .pad = b, .flag = true});
  padDown_[padIndex(b)] = true;
  padHeld_[padIndex(b)] = true;
  if (const Key k = fixedKeyOf(b); k != Key::Count) press(k);
}

void Input::releasePad(PadButton b) {
  if (padIndex(b) >= padHeld_.size() || !padHeld_[padIndex(b)]) return;
  InputTapScope scope(tap_, {.kind = InputEvent::Kind::Pad, .pad = b, .flag = false});
  padUp_[padIndex(b)] = true;
  padHeld_[padIndex(b)] = false;
  // The fixed key depends on the button alone, so this releases the same key that pressPad
  // pressed.
  if (const Key k = fixedKeyOf(b); k != Key::Count) release(k);
}

namespace {
const KeyBindings& defaultBindings() {
  static const KeyBindings defaults;
  return defaults;
}
const PadBindings& defaultPadBindings() {
  static const PadBindings defaults;
  return defaults;
}
}  // namespace

const KeyBindings& Input::activeBindings() const {
  return bindings_ ? *bindings_ : defaultBindings();
}
const PadBindings& Input::activePadBindings() const {
  return padBindings_ ? *padBindings_ : defaultPadBindings();
}

// Muting wins over both devices; actionUp obeys it too, so a release made while muted reads as
// false.
bool Input::actionDown(Action action) const {
  return !actionsMuted_ && (activeBindings().down(*this, action) || activePadBindings().down(*this, action));
}
bool Input::actionHeld(Action action) const {
  return !actionsMuted_ && (activeBindings().held(*this, action) || activePadBindings().held(*this, action));
}
bool Input::actionUp(Action action) const {
  return !actionsMuted_ && (activeBindings().up(*this, action) || activePadBindings().up(*this, action));
}

}  // namespace boleia
