#pragma once
// What a window adds to the runner's session: each frame is drawn and shown
// after it runs, a session without a script plays in real time until the
// player quits, and the current frame can be saved as a picture. The
// headless runner has no host.

#include <cstdint>
#include <string>

namespace boleia {

class Component;

// What the interface's renderer did, for the dump.
struct InterfaceFigures {
  std::uint64_t textLayouts = 0;  // texts laid out (fitted) since the start
  int drawCalls = 0;              // in the last frame
  int iconSize = 0;               // texels a side the icons are drawn at
};

class RunnerHost {
 public:
  virtual ~RunnerHost() = default;
  // After every frame the runner runs: window events, drawing, showing.
  virtual void afterFrame() = 0;
  // The real-time loop, until the game quits or the window closes.
  virtual void play() = 0;
  // The current frame as a 24-bit PNG; false with `error` set.
  virtual bool screenshot(const std::string& file, std::string& error) = 0;
  // A mouse press and release at (x, y) of the 1280 × 720 reference
  // interface (top left 0 0), through the same path as the real mouse.
  virtual void click(float x, float y) = 0;
  // A key the window itself answers (F11: fullscreen), pressed and released
  // through the window's own events; false when it has no such key.
  virtual bool windowKey(const std::string& /*name*/) { return false; }
  // The size, in units of the 1280 × 720 reference interface, of the text
  // last drawn for `widget` (a label, or an input field's own text); false
  // when none was drawn (a host that draws no interface).
  virtual bool textExtent(const Component& /*widget*/, float& /*width*/, float& /*height*/) const {
    return false;
  }
  // False when it draws no interface.
  virtual bool interfaceFigures(InterfaceFigures& /*out*/) const { return false; }
};

}  // namespace boleia
