#include "platform/core/Input.hpp"

#include <string>

#include "platform/core/KeyBindings.hpp"

namespace boleia {

namespace {
constexpr std::string_view kNames[] = {
    "a",      "b",     "c",      "d",    "e",         "f",          "g",           "h",         "i",
    "j",      "k",     "l",      "m",    "n",         "o",          "p",           "q",         "r",
    "s",      "t",     "u",      "v",    "w",         "x",          "y",           "z",         "0",
    "1",      "2",     "3",      "4",    "5",         "6",          "7",           "8",         "9",
    "escape", "space", "return", "tab",  "backspace", "left shift", "right shift", "left ctrl", "right ctrl",
    "up",     "down",  "left",   "right"};
static_assert(std::size(kNames) == static_cast<std::size_t>(Key::Count));
}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
  std::string lower(name);
  for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (lower == "back" || lower == "esc") lower = "escape";
  if (lower == "enter") lower = "return";
  for (std::size_t i = 0; i < std::size(kNames); ++i)
    if (kNames[i] == lower) return static_cast<Key>(i);
  return std::nullopt;
}

std::string_view keyName(Key key) {
  return kNames[static_cast<std::size_t>(key)];
}

namespace {
const KeyBindings& defaultBindings() {
  static const KeyBindings defaults;
  return defaults;
}
}  // namespace

const KeyBindings& Input::activeBindings() const {
  return bindings_ ? *bindings_ : defaultBindings();
}

bool Input::actionDown(Action action) const {
  return !actionsMuted_ && activeBindings().down(*this, action);
}
bool Input::actionHeld(Action action) const {
  return !actionsMuted_ && activeBindings().held(*this, action);
}
bool Input::actionUp(Action action) const {
  return !actionsMuted_ && activeBindings().up(*this, action);
}

}  // namespace boleia
