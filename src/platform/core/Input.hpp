#pragma once
// Keyboard and gamepad state sampled once per frame. The window or the
// headless runner feeds key and button events; components ask what went
// down this frame or is held.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/InputTap.hpp"

namespace boleia {

enum class Key : std::uint8_t {
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Escape,
  Space,
  Return,
  Tab,
  Backspace,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  Up,
  Down,
  Left,
  Right,
  Count
};

// The gamepad's buttons. Start and Back press the back key (Escape: the
// pause) and Y the camera's C whatever the bindings; the others are the
// player's to put on actions (PadBindings.hpp).
enum class PadButton : std::uint8_t {
  A,
  B,
  X,
  Y,
  LeftShoulder,
  RightShoulder,
  LeftStick,   // the stick pressed in
  RightStick,  // the stick pressed in
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Start,
  Back,
  Count
};

// The keyboard's named actions and their keys (KeyBindings.hpp), and the
// pad's buttons for them (PadBindings.hpp).
enum class Action : std::uint8_t;
class KeyBindings;
class PadBindings;

// Analogue controls, -1..1 (triggers 0..1). The gamepad feeds them; they
// hold their value until the device changes it.
enum class Axis : std::uint8_t { Steer, Throttle, Brake, LookX, LookY, Count };

// "e", "escape", "space", "up", "1" ... -> key; nullopt for unknown names.
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);
// "a", "b", "x", "y", "lb", "rb", "ls", "rs", "up", "down", "left", "right",
// "start", "back" -> button; nullopt for unknown names.
std::optional<PadButton> padButtonFromName(std::string_view name);
std::string_view padButtonName(PadButton button);
// The key a button presses whatever the bindings (Start and Back: Escape;
// Y: C); Key::Count for none.
Key fixedKeyOf(PadButton button);

class Input {
 public:
  bool keyDown(Key key) const { return down_[index(key)]; }
  bool keyHeld(Key key) const { return held_[index(key)]; }
  bool keyUp(Key key) const { return up_[index(key)]; }

  bool padDown(PadButton b) const { return padDown_[padIndex(b)]; }
  bool padHeld(PadButton b) const { return padHeld_[padIndex(b)]; }
  bool padUp(PadButton b) const { return padUp_[padIndex(b)]; }

  // The same by action, through the keys' and the pad's bindings (the
  // engine's; the defaults when none are set): an action is held while any
  // of its keys or its button is. While muted (the settings wait for a key
  // or a button to bind) every action reads as untouched.
  bool actionDown(Action action) const;
  bool actionHeld(Action action) const;
  bool actionUp(Action action) const;
  void setBindings(const KeyBindings* bindings) { bindings_ = bindings; }
  void setPadBindings(const PadBindings* bindings) { padBindings_ = bindings; }
  // The bindings actions read: the ones set, else the defaults.
  const KeyBindings& activeBindings() const;
  const PadBindings& activePadBindings() const;
  void setActionsMuted(bool muted) { actionsMuted_ = muted; }
  bool actionsMuted() const { return actionsMuted_; }

  // Event feed (window or runner), applied to the coming frame. A press of
  // a held key, a release of a free one and an axis set to its value change
  // nothing and are not reported to the tap.
  void press(Key key) {
    if (held_[index(key)]) return;
    InputTapScope scope(tap_, {.kind = InputEvent::Kind::Key, .key = key, .flag = true});
    down_[index(key)] = true;
    held_[index(key)] = true;
  }
  void release(Key key) {
    if (!held_[index(key)]) return;
    InputTapScope scope(tap_, {.kind = InputEvent::Kind::Key, .key = key, .flag = false});
    up_[index(key)] = true;
    held_[index(key)] = false;
  }
  // The same for the pad's buttons; a button with a fixed key (fixedKeyOf)
  // presses and releases it too, inside the button's report.
  void pressPad(PadButton b);
  void releasePad(PadButton b);
  float axis(Axis a) const { return axes_[static_cast<std::size_t>(a)]; }
  void setAxis(Axis a, float value) {
    const float v = value < -1.f ? -1.f : (value > 1.f ? 1.f : value);
    float& held = axes_[static_cast<std::size_t>(a)];
    if (held == v) return;
    InputTapScope scope(tap_, {.kind = InputEvent::Kind::Axis, .axis = a, .value = v});
    held = v;
  }

  // Gamepad rumble: game code asks for one (motor strengths 0..1 for
  // `seconds`); the window hands the latest to the pad where the pad can
  // rumble, and nothing happens without one. A stronger ask replaces a
  // weaker one still waiting.
  struct Rumble {
    float low = 0.f, high = 0.f, seconds = 0.f;
  };
  void rumble(float low, float high, float seconds) {
    if (pendingRumble_ && low + high < rumble_.low + rumble_.high) return;
    rumble_ = {low < 0.f ? 0.f : (low > 1.f ? 1.f : low), high < 0.f ? 0.f : (high > 1.f ? 1.f : high),
               seconds};
    pendingRumble_ = true;
  }
  // The ask waiting for the device, once; false when there is none.
  bool takeRumble(Rumble& out) {
    if (!pendingRumble_) return false;
    out = rumble_;
    pendingRumble_ = false;
    return true;
  }
  // The last ask, taken or not (tests and the runner).
  const Rumble& lastRumble() const { return rumble_; }

  // The listener on the player's input (InputTap.hpp); null for none. Not
  // owned.
  void setTap(InputTap* tap) { tap_ = tap; }
  InputTap* tap() const { return tap_; }

  // Called by the engine after every frame: edges last one frame.
  void endFrame() {
    down_.fill(false);
    up_.fill(false);
    padDown_.fill(false);
    padUp_.fill(false);
  }

 private:
  static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
  static std::size_t padIndex(PadButton b) { return static_cast<std::size_t>(b); }
  std::array<bool, static_cast<std::size_t>(Key::Count)> down_{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> held_{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> up_{};
  std::array<bool, static_cast<std::size_t>(PadButton::Count)> padDown_{};
  std::array<bool, static_cast<std::size_t>(PadButton::Count)> padHeld_{};
  std::array<bool, static_cast<std::size_t>(PadButton::Count)> padUp_{};
  std::array<float, static_cast<std::size_t>(Axis::Count)> axes_{};
  InputTap* tap_ = nullptr;
  const KeyBindings* bindings_ = nullptr;
  const PadBindings* padBindings_ = nullptr;
  bool actionsMuted_ = false;
  Rumble rumble_;
  bool pendingRumble_ = false;
};

}  // namespace boleia
