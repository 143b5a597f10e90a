#pragma once
// The screen as the player sees it, drawn again at the moment of asking (so
// objects hidden just before are not in it). A window provides it as an
// engine service; without a window there is nothing to capture.

#include <cstdint>
#include <string>
#include <vector>

namespace boleia {

class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  // The full screen, 8-bit RGBA (alpha unused), rows from the top, as read
  // back, so the frame that asks does no conversion; false with `error` set.
  virtual bool captureScreen(int& width, int& height, std::vector<std::uint8_t>& rgba,
                             std::string& error) = 0;
};

}  // namespace boleia
