/*
 * Empties SDL's event queue once per pump() and passes each event on to the engine, its Input, the
 * window or the interface's pointer. Whether a field has the focus decides if a key press edits
 * that field or reaches the game, and after the loop it also decides if SDL delivers typed text.
 * background_ remembers what the engine was last told, so it hears only changes. The pad opened
 * here feeds the axes and buttons until it is unplugged.
 */
#include "platform/window/SdlEvents.hpp"

#include <SDL.h>

#include <optional>

#include "platform/core/Engine.hpp"
#include "platform/ui/UiLayout.hpp"
#include "platform/ui/UiPointer.hpp"
#include "platform/window/SdlWindow.hpp"

namespace boleia {

namespace {

// Letters and digits are mapped by offset, so Key must keep A to Z and Num1 to Num9 consecutive as
// SDL does: D lies 3 after A and gives Key::A + 3. SDL puts 0 after 9, hence its own case.
// Scancodes name places on the keyboard, not the letters of the player's layout.
std::optional<Key> keyOf(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (s - SDL_SCANCODE_1));
  switch (s) {
    case SDL_SCANCODE_0:
      return Key::Num0;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      return Key::Escape;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Return;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
      return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return Key::RightControl;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    default:
      return std::nullopt;
  }
}

// The gamepad's buttons by their place on the pad (SDL names them as on
// the common layout: A at the bottom, X at the left).
std::optional<PadButton> padButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    default:
      return std::nullopt;
  }
}

// Drops the middle 12 % of the travel, where a resting stick wavers, and stretches the rest so the
// output starts from 0 at the edge instead of jumping: half travel gives (0.5 - 0.12) / 0.88,
// about 0.43.
float stick(Sint16 v) {
  const float f = static_cast<float>(v) / 32767.f;
  constexpr float kDead = 0.12f;
  if (f > -kDead && f < kDead) return 0.f;
  return f > 0 ? (f - kDead) / (1 - kDead) : (f + kDead) / (1 - kDead);
}

}  // namespace

SdlEvents::SdlEvents(Engine& engine, SdlWindow& window, UiPointer& pointer)
    : engine_(engine), window_(window), pointer_(pointer) {}

// Must run before the window's destructor, which shuts SDL's game controller subsystem down.
SdlEvents::~SdlEvents() {
  if (gamepad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
}

// The key-down does the switching in pump(); the key-up has no Key and passes without effect.
bool SdlEvents::sendWindowKey(std::string_view name) {
  if (name != "f11") return false;
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = SDL_SCANCODE_F11;
  e.key.keysym.sym = SDLK_F11;
  if (SDL_PushEvent(&e) != 1) return false;
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  return SDL_PushEvent(&e) == 1;
}

void SdlEvents::pump(const UiLayout& layout) {
  // Read once, before the loop: a resize or fullscreen switch handled below changes the scale only
  // at the next pump(), in step with the layout passed in.
  int dw = 1, dh = 1, ww = 1, wh = 1;
  window_.drawableSize(dw, dh);
  window_.windowSize(ww, wh);
  // Mouse positions are in window units; the layout is in drawable pixels.
  const float sx = static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
  // With a 1280-wide window on a 2560-wide drawable the scale is 2, so a mouse at 100 lands on
  // pixel 200. The max keeps a zero window size from dividing.
  const float sy = static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
  // Rumble strengths of 0 to 1 become SDL's 16-bit range and seconds become milliseconds: 0.5
  // gives 32767, 0.25 s gives 250.
  Input& input = engine_.input();
  // What the game asked the pad to do since the last frame.
  if (Input::Rumble r; input.takeRumble(r) && gamepad_)
    SDL_GameControllerRumble(static_cast<SDL_GameController*>(gamepad_), static_cast<Uint16>(r.low * 65535.f),
                             static_cast<Uint16>(r.high * 65535.f), static_cast<Uint32>(r.seconds * 1000.f));
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        engine_.app().quit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        // The assignment inside the call updates the flag and passes the new value on. Minimising
        // and restoring a window below share the flag, so overlapping reports reach the engine
        // once.
        if (!background_) engine_.setBackground(background_ = true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        if (background_) engine_.setBackground(background_ = false);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !background_) {
          engine_.setBackground(background_ = true);
        } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                   background_) {
          engine_.setBackground(background_ = false);
        } else if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
          pointer_.hoverGone();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          engine_.setFocus(true);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // Held widgets are let go before the engine hears of the lost focus; the release itself
          // may happen where this window never sees it.
          pointer_.cancelAll();
          engine_.setFocus(false);
        }
        break;
      case SDL_KEYDOWN:
        // Tested before the focused field, so F11 works while typing too. Repeats are left out, or
        // holding the key would flip the window back and forth.
        if (e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
          window_.setFullscreen(!window_.fullscreen());
          fullscreenToggled_ = true;
          break;
        }
        if (pointer_.focused()) {
          // Typing into a field: the keys edit it and the game does not see them.
          const auto sc = e.key.keysym.scancode;
          // Repeats are let through here, so holding Backspace keeps deleting. The characters
          // themselves arrive as SDL_TEXTINPUT.
          if (sc == SDL_SCANCODE_BACKSPACE)
            pointer_.backspace();
          else if (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER)
            pointer_.submit();
          else if (sc == SDL_SCANCODE_ESCAPE)
            pointer_.unfocus();
          else if (sc == SDL_SCANCODE_A && (e.key.keysym.mod & KMOD_CTRL))
            pointer_.selectAll();
          break;
        }
        // Input gets one press per hold, not the keyboard's repeats.
        if (!e.key.repeat)
          if (auto k = keyOf(e.key.keysym.scancode)) input.press(*k);
        break;
      case SDL_KEYUP:
        // Passed on even while a field has the focus: a key pressed before the field took over
        // would otherwise stay down in the game.
        if (auto k = keyOf(e.key.keysym.scancode)) input.release(*k);
        break;
      case SDL_TEXTINPUT:
        // SDL gives UTF-8 with the keyboard layout already applied.
        pointer_.typeText(e.text.text);
        break;
      case SDL_MOUSEBUTTONDOWN:
        // A mouse event SDL made from a touch is skipped, since the finger events below already
        // carry that touch.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          pointer_.down(UiPointer::kMouse, static_cast<float>(e.button.x) * sx,
                        static_cast<float>(e.button.y) * sy, layout);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          pointer_.up(UiPointer::kMouse, static_cast<float>(e.button.x) * sx,
                      static_cast<float>(e.button.y) * sy, layout);
        break;
      case SDL_MOUSEMOTION:
        // A motion made from a touch means a finger is in use, so the hover look goes.
        if (e.motion.which == SDL_TOUCH_MOUSEID) {
          pointer_.hoverGone();
          break;
        }
        pointer_.hover(static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy);
        // Only a motion with the left button down is a drag; the hover place is updated either
        // way.
        if (e.motion.state & SDL_BUTTON_LMASK)
          pointer_.move(UiPointer::kMouse, static_cast<float>(e.motion.x) * sx,
                        static_cast<float>(e.motion.y) * sy, layout);
        break;
      case SDL_FINGERDOWN:
        // SDL gives finger places as fractions of the window, so they scale by the drawable size
        // directly: 0.25 across 1920 pixels is 480.
        pointer_.down(static_cast<std::int64_t>(e.tfinger.fingerId), e.tfinger.x * static_cast<float>(dw),
                      e.tfinger.y * static_cast<float>(dh), layout);
        break;
      case SDL_FINGERMOTION:
        pointer_.move(static_cast<std::int64_t>(e.tfinger.fingerId), e.tfinger.x * static_cast<float>(dw),
                      e.tfinger.y * static_cast<float>(dh), layout);
        break;
      case SDL_FINGERUP:
        pointer_.up(static_cast<std::int64_t>(e.tfinger.fingerId), e.tfinger.x * static_cast<float>(dw),
                    e.tfinger.y * static_cast<float>(dh), layout);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // One pad at a time: others are ignored while one is open. `which` is a device index in
        // this event, as SDL_GameControllerOpen expects.
        if (!gamepad_) gamepad_ = SDL_GameControllerOpen(e.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        // The removal may concern another pad, so the open one is asked whether it is still
        // attached.
        if (gamepad_ &&
            SDL_GameControllerGetAttached(static_cast<SDL_GameController*>(gamepad_)) == SDL_FALSE) {
          SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
          gamepad_ = nullptr;
          // A pad that is gone sends no more events, so its last steering, throttle and held
          // buttons would stay in force unless cleared here.
          for (Axis a : {Axis::Steer, Axis::Throttle, Axis::Brake, Axis::LookX, Axis::LookY})
            input.setAxis(a, 0.f);
          // Relies on PadButton counting up from 0 without gaps, with Count last.
          for (std::size_t b = 0; b < static_cast<std::size_t>(PadButton::Count); ++b)
            input.releasePad(static_cast<PadButton>(b));
        }
        break;
      case SDL_CONTROLLERAXISMOTION: {
        const Sint16 v = e.caxis.value;
        switch (e.caxis.axis) {
          case SDL_CONTROLLER_AXIS_LEFTX:
            input.setAxis(Axis::Steer, stick(v));
            break;
          case SDL_CONTROLLER_AXIS_RIGHTX:
            input.setAxis(Axis::LookX, stick(v));
            break;
          case SDL_CONTROLLER_AXIS_RIGHTY:  // up looks up
            // SDL counts stick travel downwards as positive, hence the minus.
            input.setAxis(Axis::LookY, -stick(v));
            break;
          case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            // Triggers rest at 0 and reach 32767, so this gives 0 to 1, with no dead zone.
            input.setAxis(Axis::Throttle, static_cast<float>(v) / 32767.f);
            break;
          case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            input.setAxis(Axis::Brake, static_cast<float>(v) / 32767.f);
            break;
          default:
            break;
        }
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
        // Buttons without a PadButton, such as the guide button, are dropped.
        if (const std::optional<PadButton> b = padButton(e.cbutton.button)) input.pressPad(*b);
        break;
      case SDL_CONTROLLERBUTTONUP:
        if (const std::optional<PadButton> b = padButton(e.cbutton.button)) input.releasePad(*b);
        break;
      default:
        break;
    }
  }
  // Done after the loop so that only the final focus counts, whichever events moved it.
  // setTextInput() returns at once when nothing changed, so calling it every pump is cheap.
  window_.setTextInput(pointer_.focused() != nullptr);
}

}  // namespace boleia
