#pragma once
// A listener on the player's input as it reaches the engine, whoever fed it
// (the window's events or a session script): keys, axes, the pad's buttons, presses, releases
// and lifts on widgets, slider drags, typed and entered text, the
// application going to the background or losing focus, and the start of
// every frame with its duration. The session recorder (app/Recorder) is one.
//
// The places that apply an input report it (Input, the widgets' press and
// release, Slider::slide, InputField::enterText, the window's pointer, the
// engine) with an InputTapScope around the work. What an input causes while
// it is applied (a click whose listener drags a slider) is reported inside
// the first one's scope: a listener tells it apart by its depth, and frame
// code (Engine::inFrame) is no input at all.

#include <cstdint>
#include <string_view>

namespace boleia {

class GameObject;
enum class Key : std::uint8_t;
enum class Axis : std::uint8_t;
enum class PadButton : std::uint8_t;

struct InputEvent {
  enum class Kind : std::uint8_t {
    Key,         // key, flag = down
    Axis,        // axis, value
    Pad,         // pad, flag = down
    Press,       // target: a finger went down on the widget
    Release,     // target: lifted over it (an armed button clicks)
    Lift,        // target: lifted away from it (no click)
    Slide,       // target, value: the player drags the slider
    Text,        // target, text: the field's text as typed so far
    Enter,       // target, text: the player enters the text
    Background,  // flag
    Focus,       // flag
    Command,     // text: a session-script line that is not an input (set, call, load, ...)
  };
  Kind kind;
  Key key{};
  Axis axis{};
  PadButton pad{};
  bool flag = false;
  float value = 0;
  GameObject* target = nullptr;
  std::string_view text;
};

// Where the window's pointer is for the widget events it causes: finger
// (the mouse is -1) and position in drawable pixels.
struct PointerPlace {
  std::int64_t finger;
  float x, y;
};

class InputTap {
 public:
  virtual ~InputTap() = default;
  // Engine::frame is about to run a frame of `unscaledDt` seconds.
  virtual void frameBegins(double unscaledDt) = 0;
  virtual void begin(const InputEvent& event) = 0;
  virtual void end() = 0;
  // Set while the window's pointer delivers an event, null after.
  virtual void pointerAt(const PointerPlace* place) = 0;
};

// Reports `event` to `tap` (when there is one) for the scope's lifetime.
class InputTapScope {
 public:
  InputTapScope(InputTap* tap, const InputEvent& event) : tap_(tap) {
    if (tap_) tap_->begin(event);
  }
  ~InputTapScope() {
    if (tap_) tap_->end();
  }
  InputTapScope(const InputTapScope&) = delete;
  InputTapScope& operator=(const InputTapScope&) = delete;

 private:
  InputTap* tap_;
};

// The window's pointer place for the events inside the scope.
class PointerPlaceScope {
 public:
  PointerPlaceScope(InputTap* tap, const PointerPlace& place) : tap_(tap) {
    if (tap_) tap_->pointerAt(&place);
  }
  ~PointerPlaceScope() {
    if (tap_) tap_->pointerAt(nullptr);
  }
  PointerPlaceScope(const PointerPlaceScope&) = delete;
  PointerPlaceScope& operator=(const PointerPlaceScope&) = delete;

 private:
  InputTap* tap_;
};

}  // namespace boleia
