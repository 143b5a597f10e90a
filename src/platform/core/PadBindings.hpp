#pragma once
// The gamepad's button for each action, changed in the settings as the
// keys are (KeyBindings): one button an action. Start and Back are the
// pause's and Y the camera's; they take no action. Two actions used in the
// same place (driving, on foot) may not share a button: a binding that
// would is refused and names the action that has it. The sticks and the
// triggers (steering, throttle, brake) are fixed and not kept here.
//
// The buttons are kept as a text ("acelerar=up;frear=down;...;buzina=x");
// an entry that cannot be read keeps its default.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Input.hpp"
#include "platform/core/KeyBindings.hpp"

namespace boleia {

class PadBindings {
 public:
  static constexpr PadButton kNone = PadButton::Count;

  PadBindings() { restoreDefaults(); }

  static PadButton defaultOf(Action action);
  // Every button but the pause's (Start, Back) and the camera's (Y).
  static bool bindable(PadButton button);

  // kNone for no button (or an action out of range).
  PadButton button(Action action) const;
  // Puts `button` on the action. Refused (nothing changes) when an action
  // used in the same place already has it: that action is the answer. A
  // button that is not bindable, or kNone, is refused as the action itself.
  std::optional<Action> bind(Action action, PadButton button);
  void clear(Action action);
  void restoreDefaults();
  bool isDefault() const;

  bool held(const Input& input, Action action) const;
  bool down(const Input& input, Action action) const;
  bool up(const Input& input, Action action) const;

  // "acelerar=up;frear=down;...": every action, in order ("name=" for none).
  std::string save() const;
  // Reads a saved text over the defaults. Entries that cannot be read (an
  // unknown action or button, a button another action of the same place
  // already has) keep their defaults; `problems` lists them, empty when all
  // was read.
  void load(std::string_view text, std::string& problems);

 private:
  std::optional<Action> holder(Action action, PadButton button) const;
  std::array<PadButton, kActionCount> buttons_{};
};

// The button's name on a settings button: "A", "LB", "L3", "↑" ("—" for none).
std::string_view padLabel(PadButton button);

}  // namespace boleia
