// Text in a box: at its size when it fits, then smaller down to the
// minimum, then wrapped, then cut short with an ellipsis; never outside the
// box. Laid out with the game's own fonts (no window needed).

#include "platform/gl/TextFitter.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace boleia {
namespace {

std::string font(bool bold) {
  const char* dir = std::getenv("BOLEIA_FONT_DIR");
  const std::string folder = dir && *dir ? dir : "/usr/share/fonts/truetype/dejavu";
  return folder + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
}

// The size the quads were drawn at: the tallest glyph's height is close to
// the font's size in pixels.
float glyphHeight(const TextBlock& b) {
  float h = 0;
  for (const auto& q : b.quads) h = std::max(h, q.h);
  return h;
}

int lines(const TextBlock& b) {
  float top = 0;
  int n = 0;
  for (const auto& q : b.quads)
    if (n == 0 || q.y > top + 1) top = q.y, ++n;
  return n;
}

TEST(TextFitterTest, TextStaysInsideItsBoxByTheRulesInOrder) {
  std::unique_ptr<GlyphAtlas> atlas;
  try {
    atlas = std::make_unique<GlyphAtlas>(font(false), font(true));
  } catch (const std::exception& e) {
    GTEST_SKIP() << e.what();
  }
  TextFitter fitter(*atlas);
  struct Case {
    const char* text;
    float width, height, minPx;
    bool rich;
    TextFit rule;
    int lines;
  };
  // The workshop's and the accessory shop's texts at a 22 px start.
  const Case cases[] = {
      {"CAMINHÃO 1", 300, 40, 14, false, TextFit::Fits, 1},
      {"CAMINHÃO 1", 110, 40, 12, false, TextFit::Shrunk, 1},
      {"RODAS TRASEIRAS", 160, 26, 14, false, TextFit::Shrunk, 1},
      {"CAMINHÃO 1", 300, 16, 12, false, TextFit::Shrunk, 1},  // too low, not too narrow
      {"PROTETOR FRONTAL", 110, 60, 14, false, TextFit::Wrapped, 2},
      {"PROTETOR FRONTAL", 110, 20, 14, false, TextFit::Ellipsised, 1},
      {"ESCAPAMENTOS", 60, 60, 14, false, TextFit::Ellipsised, 1},  // one word: no wrap point
      {"<b>Preço:</b> R$ 1500 por mês", 80, 20, 14, true, TextFit::Ellipsised, 1},
      {"PORCAS", 4, 4, 14, false, TextFit::Ellipsised, 0},  // not even the ellipsis fits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + (" in " + std::to_string(c.width) + "x" + std::to_string(c.height)));
    TextStyle style;
    style.px = 22;
    style.bold = true;
    style.rich = c.rich;
    TextBlock out;
    EXPECT_EQ(fitter.fit(c.text, style, TextBox{c.width, c.height, c.minPx}, out), c.rule);
    EXPECT_LE(out.width, c.width + 0.5f);
    EXPECT_LE(out.height, c.height + 0.5f);
    for (const auto& q : out.quads) {
      EXPECT_GE(q.x, -0.5f);
      EXPECT_LE(q.x + q.w, out.width + 0.5f);
    }
    EXPECT_EQ(lines(out), c.lines);
    TextBlock full;
    atlas->layout(c.text, style, full);
    if (c.rule == TextFit::Fits) {
      EXPECT_EQ(out.width, full.width);
    }
    if (c.rule == TextFit::Shrunk) {
      EXPECT_LT(glyphHeight(out), glyphHeight(full));
    }
    // Shrinking stops at the minimum size: a wrapped or cut text is drawn at it.
    if (c.rule == TextFit::Wrapped || (c.rule == TextFit::Ellipsised && c.lines > 0)) {
      TextStyle smallest = style;
      smallest.px = c.minPx;
      TextBlock atMin;
      atlas->layout("CÃP", smallest, atMin);
      EXPECT_LE(glyphHeight(out), glyphHeight(atMin) + 0.5f);
    }
    // A cut text keeps fewer glyphs than the whole.
    if (c.rule == TextFit::Ellipsised && c.lines > 0) {
      EXPECT_LT(out.quads.size(), full.quads.size());
    }
  }
}

}  // namespace
}  // namespace boleia
