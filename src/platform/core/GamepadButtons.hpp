#pragma once
// What the gamepad's buttons do: Start and Back are the back key (pause);
// the shoulders shift up (right) and down (left), X sounds the horn for as
// long as it is held; Y is the C key (the camera). A button that stands for
// an action presses the key the player has on that action now (its first
// key; nothing when both are empty), so a horn moved from H to J still
// sounds on X. Its release lets go of the key it pressed, even if the
// binding changed meanwhile.

#include <array>
#include <cstdint>

#include "platform/core/Input.hpp"

namespace boleia {

enum class PadButton : std::uint8_t { Start, Back, RightShoulder, LeftShoulder, X, Y, Count };

class GamepadButtons {
 public:
  // The key the button stands for with these bindings; Key::Count for none.
  static Key keyFor(PadButton button, const KeyBindings& bindings);

  void press(Input& input, PadButton button);
  void release(Input& input, PadButton button);

 private:
  std::array<Key, static_cast<std::size_t>(PadButton::Count)> pressed_{Key::Count, Key::Count, Key::Count,
                                                                       Key::Count, Key::Count, Key::Count};
};

}  // namespace boleia
