// The layout check on the running game: the interface as it is now (texts,
// panels and widgets as components left them) laid out at screen sizes and
// judged as the validator judges the scene files.

#include <charconv>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/gl/FittedTextMeasure.hpp"
#include "platform/ui/LayoutCheck.hpp"
#include "platform/ui/UiLayer.hpp"
#include "platform/ui/UiLayout.hpp"
#include "qa/ScriptCommands.hpp"
#include "qa/ScriptPlayer.hpp"

namespace boleia {

namespace {

// "1024x768" as a screen size of 320x200 to 7680x4320.
ScreenSize parseSize(const std::string& word) {
  // Both halves must be used up to the last character: for "1024x768" x is 4, the width is read
  // from [0, 4) and the height from [5, 8). "1024x768x2" is refused because the second number
  // stops at the next x, and a half that is empty or overflows int comes back with an error code.
  // The size limits are tested last, so s is read only once both numbers are known to be parsed.
  ScreenSize s;
  const auto x = word.find('x');
  const char* end = word.data() + word.size();
  if (x != std::string::npos) {
    const auto w = std::from_chars(word.data(), word.data() + x, s.width);
    const auto h = std::from_chars(word.data() + x + 1, end, s.height);
    if (w.ec == std::errc{} && w.ptr == word.data() + x && h.ec == std::errc{} && h.ptr == end &&
        s.width >= 320 && s.height >= 200 && s.width <= 7680 && s.height <= 4320)
      return s;
  }
  throw ScriptError("a screen size is WxH, 320x200 to 7680x4320: '" + word + "'");
}

// One measure a session, kept as an engine service: it opens the fonts.
TextMeasure& interfaceTextMeasure(Engine& engine) {
  // The first call builds the measure and hands it to the engine's services; later calls find it
  // there, so the fonts are not opened for every check.
  if (auto* measure = engine.services().get<FittedTextMeasure>()) return *measure;
  return engine.services().provide(std::make_shared<FittedTextMeasure>());
}

}  // namespace

BOLEIA_SCRIPT_COMMANDS(Layout) {
  table.add({"safe-area",
             "safe-area <left> <top> <right> <bottom>   the screen's safe area: pixels a notch or rounded "
             "corners take from each side (0 0 0 0: none); the interface is laid out inside it",
             [](ScriptArgs& a, ScriptCommand& c) {
               // The order of this list is the order of c.numbers, and the run step passes entries
               // 0 to 3 on by position.
               for (const char* side : {"left", "top", "right", "bottom"}) {
                 const double v = a.number(side);
                 if (v < 0 || v > 4000)
                   throw ScriptError(std::string(side) + " inset must be 0 to 4000 pixels");
                 c.numbers.push_back(v);
               }
               a.end();
             },
             [](ScriptPlayer& p, const ScriptCommand& c) {
               UiLayer::of(p.engine())
                   .setSafeInsets({static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1]),
                                   static_cast<float>(c.numbers[2]), static_cast<float>(c.numbers[3])});
             }});
  table.add(
      {"check-layout",
       "check-layout [WxH...]   the interface as it is now, at each size (default: 1280x720 1920x1080 "
       "1024x768 2400x1080 2560x1080): fails on a text cut short or too small, controls or texts on each "
       "other, anything partly off the screen, a control smaller than a fingertip",
       [](ScriptArgs& a, ScriptCommand& c) {
         while (!a.atEnd()) {
           const ScreenSize s = parseSize(a.word());
           // Sizes are stored flat as width, height pairs. With no size given the list stays
           // empty, which the run step takes as the default set.
           c.numbers.push_back(s.width);
           c.numbers.push_back(s.height);
         }
       },
       [](ScriptPlayer& p, const ScriptCommand& c) {
         std::vector<ScreenSize> sizes;
         // Walks the pairs: 800x600 1024x768 arrives as 800, 600, 1024, 768 and is read at i = 0
         // and i = 2.
         for (std::size_t i = 0; i + 1 < c.numbers.size(); i += 2)
           sizes.push_back({static_cast<int>(c.numbers[i]), static_cast<int>(c.numbers[i + 1])});
         if (sizes.empty()) sizes.assign(std::begin(kLayoutCheckSizes), std::end(kLayoutCheckSizes));
         TextMeasure* text = nullptr;
         // Font trouble shows up as an exception here, and is turned into a script failure that
         // gives the cause.
         try {
           text = &interfaceTextMeasure(p.engine());
         } catch (const std::exception& e) {
           scriptFail(std::string("the interface's fonts cannot be opened: ") + e.what());
         }
         UiLayout layout;
         LayoutCheck check(text);
         std::vector<LayoutFault> faults;
         std::string report;
         std::size_t count = 0;
         for (const ScreenSize& s : sizes) {
           // The layout has to be built for this size before the check reads it; the same layout
           // and check objects serve all sizes.
           layout.build(p.engine(), s.width, s.height);
           check.check(layout, s.width, s.height, faults);
           for (const LayoutFault& f : faults) {
             // Counting goes on past the 40 lines listed, so 53 faults print 40 lines and "... and
             // 13 more".
             ++count;
             if (count <= 40)
               report += "\n  " + std::to_string(s.width) + "x" + std::to_string(s.height) + ": " + f.text();
           }
           // Emptied so that no fault is reported again under the next size.
           faults.clear();
         }
         if (count > 40) report += "\n  ... and " + std::to_string(count - 40) + " more";
         // Fails only after the last size, so one run reports the faults of all of them.
         if (count) scriptFail("the layout check found " + std::to_string(count) + " fault(s):" + report);
       }});
}

}  // namespace boleia
