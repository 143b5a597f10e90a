#include "platform/ui/UiTheme.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/ui/UiIcons.hpp"

namespace boleia {
namespace {

// Every text the theme draws against the ground it is drawn on, laid over
// the darkest and the lightest thing a translucent ground may show through.
TEST(UiTheme, EveryTextReadsAgainstItsGroundAtFourAndAHalfToOne) {
  const UiTheme& t = UiTheme::standard();
  const Color night{0, 0, 0, 1}, sky{1, 1, 1, 1};
  struct Pair {
    const char* what;
    Color text, ground;
  };
  const Pair pairs[] = {
      {"button", t.normal.text, t.normal.fill},
      {"hover", t.hover.text, t.hover.fill},
      {"pressed", t.pressed.text, t.pressed.fill},
      {"disabled", t.disabled.text, t.disabled.fill},
      {"card", Color::black(), t.card},
      {"field", t.fieldText, t.field},
      {"plate", t.textOnDark, t.plate},
      {"plate, muted", t.textMuted, t.plate},
      {"plate, warning", t.warning, t.plate},
      {"plate, danger", t.danger, t.plate},
      {"plate, good", t.good, t.plate},
      {"dial numerals", t.dialTick, t.dialFace},
      {"dial red zone", t.dialDanger, t.dialFace},
  };
  for (const Pair& p : pairs)
    for (const Color& behind : {night, sky}) {
      const Color ground = blendOver(p.ground, behind);
      EXPECT_GE(contrastRatio(p.text, ground), 4.5f) << p.what << ": " << contrastRatio(p.text, ground)
                                                     << " over " << (behind.r > 0.5f ? "white" : "black");
    }
}

TEST(UiTheme, ContrastRatioRunsFromOneToTwentyOne) {
  EXPECT_NEAR(contrastRatio(Color::black(), Color::white()), 21.f, 0.01f);
  EXPECT_NEAR(contrastRatio(Color::white(), Color::black()), 21.f, 0.01f);
  EXPECT_NEAR(contrastRatio({0.3f, 0.3f, 0.3f, 1}, {0.3f, 0.3f, 0.3f, 1}), 1.f, 1e-5f);
  const Color half = blendOver({1, 1, 1, 0.5f}, Color::black());
  EXPECT_NEAR(half.r, 0.5f, 1e-6f);
}

// Every icon has a name that finds it again and a mask with ink, inside its
// cell; the disc that rounds the corners is full at its centre and empty at
// its corners, the shadow fades outwards.
TEST(UiIcons, EveryShapeIsNamedAndDrawsInsideItsCell) {
  std::vector<std::uint8_t> mask;
  for (int i = 0; i < icons::Count; ++i) {
    const auto name = icons::name(i);
    ASSERT_FALSE(name.empty()) << i;
    EXPECT_EQ(icons::find(name), i) << name;
    icons::rasterise(i, mask);
    ASSERT_EQ(mask.size(), static_cast<std::size_t>(icons::kSize * icons::kSize));
    long ink = 0;
    for (std::uint8_t v : mask) ink += v;
    const long full = 255L * icons::kSize * icons::kSize;
    EXPECT_GT(ink, full / 20) << name << ": too little ink";
    EXPECT_LT(ink, full * 9 / 10) << name << ": a filled square";
  }
  EXPECT_EQ(icons::find("nada"), -1);
  EXPECT_TRUE(icons::name(icons::Count).empty());
  auto at = [&](int x, int y) { return mask[static_cast<std::size_t>(y) * icons::kSize + x]; };
  icons::rasterise(icons::Disc, mask);
  EXPECT_EQ(at(32, 32), 255);
  EXPECT_EQ(at(0, 0), 0);
  EXPECT_EQ(at(icons::kSize - 1, icons::kSize - 1), 0);
  EXPECT_GT(at(32, 1), 200);  // it reaches the cell's edges
  icons::rasterise(icons::Shadow, mask);
  EXPECT_EQ(at(32, 32), 255);
  EXPECT_GT(at(32, 12), at(32, 4));
  EXPECT_EQ(at(0, 0), 0);
  // A cut takes ink away: the pause icon's two bars have a gap between them.
  icons::rasterise(icons::Pause, mask);
  EXPECT_EQ(at(32, 32), 0);
  EXPECT_EQ(at(20, 32), 255);
}

}  // namespace
}  // namespace boleia
