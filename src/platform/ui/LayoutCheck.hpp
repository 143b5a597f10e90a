#pragma once
// Checks a laid-out interface the way a player would judge it on one screen
// size: no text cut short or shrunk below the smallest size, no two controls
// (buttons, sliders, fields) on top of each other, no text drawn over
// another text or over a control it does not belong to, nothing partly off
// the screen, and every control at least a fingertip (7 mm on a 400 dpi
// phone: 110 pixels at 1080 lines) on its shorter side (a slider or button
// the scene sets never to take a touch is a gauge and exempt).
//
// Only what the player can see at once is compared: a panel (a canvas group
// holding controls, which draws a backdrop and takes every touch) hides
// what was drawn before it from the overlap rules. Texts are measured by a
// TextMeasure, which fits them as the renderer does (platform/gl); without
// one the text rules are skipped.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/UiLayout.hpp"

namespace boleia {

// How a label element's text comes out fitted to its box, in pixels.
struct MeasuredText {
  bool cut = false;  // cut short with an ellipsis (or not shown at all)
  float px = 0;      // the text size it ended at
  float width = 0, height = 0;
};

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual MeasuredText measure(const UiElement& element, const std::string& text) = 0;
};

enum class LayoutFaultKind : std::uint8_t {
  TextCut,
  TextTooSmall,
  TextOverlap,
  Overlap,
  OffScreen,
  SmallTarget
};

struct LayoutFault {
  LayoutFaultKind kind = LayoutFaultKind::Overlap;
  std::string path;   // the object at fault
  std::string other;  // what it overlaps (overlaps only)
  std::string detail;
  // "<path>: <what is wrong> (<detail>)".
  std::string text() const;
};

struct ScreenSize {
  int width = 0, height = 0;
};
// The screens every shipped scene must fit: desktop windows, a 4:3 screen,
// a phone held sideways and an ultra-wide monitor.
inline constexpr ScreenSize kLayoutCheckSizes[] = {
    {1280, 720}, {1920, 1080}, {1024, 768}, {2400, 1080}, {2560, 1080}};

class LayoutCheck {
 public:
  // `text` may be null (no text rules).
  explicit LayoutCheck(TextMeasure* text) : text_(text) {}

  // Appends the faults of `layout`, built for a `width` × `height` window,
  // to `out`. With `within` set, only elements of that object and its
  // children are judged (and compared only with each other).
  void check(const UiLayout& layout, int width, int height, std::vector<LayoutFault>& out,
             const GameObject* within = nullptr);

  // The smallest side of a control, in pixels: 110 at 1080 lines of a
  // 16:9 or wider screen; a narrower screen shows the reference interface
  // across its width, so its 16:9 height counts.
  static float minTouchPx(int width, int height);

 private:
  struct Drawn {
    const UiElement* element;
    UiRect box;  // what it covers: the widget, or a label's drawn text
    bool live;   // no panel drawn after it
    bool inScope;
  };
  TextMeasure* text_;
  std::vector<Drawn> drawn_;
};

}  // namespace boleia
