#pragma once
// Turns SDL's events into the engine's: keys into Input (Escape and the
// Android back button are the same back key), mouse and fingers into the
// interface's pointer (no mouse events made up from touches), typed text
// into the focused input field, the gamepad's left stick and triggers into
// the driving axes, its right stick into the look axes and its buttons
// into Input's pad buttons (which the player binds to actions), and the
// application's life (quit, background and resume, focus) into the
// components' hooks and the store's save. F11 toggles fullscreen.

#include <cstdint>
#include <string_view>

namespace boleia {

class Engine;
class SdlWindow;
class UiLayout;
class UiPointer;

class SdlEvents {
 public:
  SdlEvents(Engine& engine, SdlWindow& window, UiPointer& pointer);
  ~SdlEvents();
  SdlEvents(const SdlEvents&) = delete;
  SdlEvents& operator=(const SdlEvents&) = delete;

  // Everything that is waiting; `layout` is the interface as last drawn.
  void pump(const UiLayout& layout);
  bool fullscreenToggled() {
    const bool t = fullscreenToggled_;
    fullscreenToggled_ = false;
    return t;
  }
  bool inBackground() const { return background_; }
  // A key pressed and released on the window, queued for the next pump as
  // the keyboard's own would be: the window's switches ("f11"). False for
  // a name it does not know or a queue that is full.
  bool sendWindowKey(std::string_view name);

 private:
  Engine& engine_;
  SdlWindow& window_;
  UiPointer& pointer_;
  void* gamepad_ = nullptr;
  bool background_ = false;
  bool fullscreenToggled_ = false;
};

}  // namespace boleia
