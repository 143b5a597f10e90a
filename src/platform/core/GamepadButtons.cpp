/*
 * Turns pad buttons into key presses on the input: some stand for a fixed key, others for
 * whichever key an action is bound to at that moment. A press stores the key it sent in pressed_,
 * and the release reads that slot instead of the bindings, so both must go through the same
 * object.
 */
#include "platform/core/GamepadButtons.hpp"

#include <optional>

#include "platform/core/KeyBindings.hpp"

namespace boleia {

namespace {

struct Meaning {
  std::optional<Action> action;  // none: a key of its own
  Key key;
};

Meaning meaning(PadButton button) {
  switch (button) {
    case PadButton::Start:
    case PadButton::Back:
      return {std::nullopt, Key::Escape};
    case PadButton::RightShoulder:
      return {Action::MarchaAcima, Key::Count};
    case PadButton::LeftShoulder:
      return {Action::MarchaAbaixo, Key::Count};
    case PadButton::X:
      return {Action::Buzina, Key::Count};
    case PadButton::Y:
      return {std::nullopt, Key::C};
    case PadButton::Count:
      break;
  }
  return {std::nullopt, Key::Count};
}

}  // namespace

Key GamepadButtons::keyFor(PadButton button, const KeyBindings& bindings) {
  const Meaning m = meaning(button);
  if (!m.action) return m.key;
  // Slots are tried in order: with slot 0 empty and H in slot 1, the horn button presses H.
  for (int slot = 0; slot < KeyBindings::kSlots; ++slot)
    if (const Key k = bindings.key(*m.action, slot); k != KeyBindings::kNone) return k;
  return Key::Count;
}

void GamepadButtons::press(Input& input, PadButton button) {
  const auto i = static_cast<std::size_t>(button);
  // Key::Count in pressed_ means not held, so a repeated press cannot overwrite the key still to
  // be released.
  if (i >= pressed_.size() || pressed_[i] != Key::Count) return;
  const Key key = keyFor(button, input.activeBindings());
  if (key == Key::Count) return;
  pressed_[i] = key;
  input.press(key);
}

void GamepadButtons::release(Input& input, PadButton button) {
  const auto i = static_cast<std::size_t>(button);
  if (i >= pressed_.size() || pressed_[i] == Key::Count) return;
  input.release(pressed_[i]);
  pressed_[i] = Key::Count;
}

}  // namespace boleia
