#include "settings/ShowFps.hpp"

#include <charconv>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/ui/Label.hpp"

namespace boleia {

void ShowFps::update() {
  const Time& time = engine().time();
  const float t = time.smoothDeltaTime();
  if (timer <= 0.f) {
    timer = refresh;
  } else {
    timer -= t;
  }
  // While the game is paused its smoothed frame time runs down towards 0:
  // the read-out keeps its last figure then instead of climbing without end.
  if (timer <= 0.f && t > 0.f && time.timeScale() > 0.f) {
    const float rate = 1.f / t;
    constexpr float kMax = 1e9f;  // well inside an int
    avgFramerate = std::isfinite(rate) && rate < kMax ? std::trunc(rate) : avgFramerate;
  }
  Label* label = m_Text.get();
  if (!label) return;
  char number[16];
  const auto [end, ec] = std::to_chars(number, number + sizeof number, static_cast<int>(avgFramerate));
  const std::string_view figure(number, ec == std::errc() ? static_cast<std::size_t>(end - number) : 0);
  text_.assign(display);
  for (std::size_t at = text_.find("{0}"); at != std::string::npos;
       at = text_.find("{0}", at + figure.size()))
    text_.replace(at, 3, figure);
  label->setText(text_);
}

BOLEIA_COMPONENT(ShowFps) {
  t.field("timer", &ShowFps::timer);
  t.field("refresh", &ShowFps::refresh);
  t.field("avgFramerate", &ShowFps::avgFramerate);
  t.field("display", &ShowFps::display);
  t.field("m_Text", &ShowFps::m_Text);
}

}  // namespace boleia
