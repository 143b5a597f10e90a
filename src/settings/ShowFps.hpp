#pragma once
// The frame-rate read-out: a whole number of frames per second from the
// engine's smoothed frame time, written into a label every frame and
// refreshed every `refresh` seconds (every frame with 0).

#include <string>

#include "platform/core/Component.hpp"

namespace boleia {

class Label;

class ShowFps : public Component {
 public:
  float timer = 0.f;    // seconds to the next refresh
  float refresh = 0.f;  // seconds between refreshes
  float avgFramerate = 0.f;
  std::string display = "{0} FPS";  // {0} takes the frame rate
  ComponentRef<Label> m_Text;

  void update() override;

 private:
  std::string text_;  // reused every frame
};

}  // namespace boleia
