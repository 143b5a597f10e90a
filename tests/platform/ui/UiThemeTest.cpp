#include "platform/ui/UiTheme.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/UiIcons.hpp"
#include "platform/vector/SvgRaster.hpp"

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
      {"field placeholder", t.fieldPlaceholder, t.field},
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

// Every icon has a name that finds it again and a file built in that draws
// ink inside its cell; the disc that rounds the corners is full at its
// centre and empty at its corners, the shadow fades outwards, and a cut
// takes ink away (the pause icon's two bars have a gap between them).
TEST(UiIcons, EveryShapeIsNamedAndItsFileDrawsInsideItsCell) {
  constexpr int n = 64;
  std::vector<std::uint8_t> mask;
  std::string error;
  for (int i = 0; i < icons::Count; ++i) {
    const auto name = icons::name(i);
    ASSERT_FALSE(name.empty()) << i;
    EXPECT_EQ(icons::find(name), i) << name;
    ASSERT_TRUE(rasteriseSvg(icons::document(i), n, mask, error)) << name << ": " << error;
    ASSERT_EQ(mask.size(), static_cast<std::size_t>(n * n));
    long ink = 0;
    for (std::uint8_t v : mask) ink += v;
    const long full = 255L * n * n;
    EXPECT_GT(ink, full / 20) << name << ": too little ink";
    EXPECT_LT(ink, full * 9 / 10) << name << ": a filled square";
  }
  EXPECT_EQ(icons::find("nada"), -1);
  EXPECT_TRUE(icons::name(icons::Count).empty());
  EXPECT_TRUE(icons::document(icons::Count).empty());
  auto at = [&](int x, int y) { return mask[static_cast<std::size_t>(y) * n + x]; };
  ASSERT_TRUE(rasteriseSvg(icons::document(icons::Disc), n, mask, error));
  EXPECT_EQ(at(32, 32), 255);
  EXPECT_EQ(at(0, 0), 0);
  EXPECT_EQ(at(n - 1, n - 1), 0);
  EXPECT_GT(at(32, 1), 200);  // it reaches the cell's edges
  ASSERT_TRUE(rasteriseSvg(icons::document(icons::Shadow), n, mask, error));
  EXPECT_GT(at(32, 32), 250);
  EXPECT_GT(at(32, 12), at(32, 4));
  EXPECT_EQ(at(0, 0), 0);
  ASSERT_TRUE(rasteriseSvg(icons::document(icons::Pause), n, mask, error));
  EXPECT_EQ(at(32, 32), 0);
  EXPECT_EQ(at(20, 32), 255);
  ASSERT_TRUE(rasteriseSvg(icons::document(icons::Camera), n, mask, error));
  EXPECT_EQ(at(32, 26), 0) << "the lens's ring is cut out of the body";
  EXPECT_EQ(at(32, 36), 255) << "and the lens drawn again inside it";
}

// A small icon of our own drawn at two sizes: the same picture, scaled (a
// square in the middle, a quarter of the side each way).
TEST(SvgRaster, AnIconDrawsAtTheSizeAsked) {
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8"><rect x="2" y="2" width="4" height="4"/></svg>)";
  std::vector<std::uint8_t> mask;
  std::string error;
  for (int size : {16, 96}) {
    ASSERT_TRUE(rasteriseSvg(svg, size, mask, error)) << error;
    ASSERT_EQ(mask.size(), static_cast<std::size_t>(size * size));
    auto at = [&](int x, int y) { return mask[static_cast<std::size_t>(y) * size + x]; };
    const int q = size / 4;
    EXPECT_EQ(at(size / 2, size / 2), 255) << size;
    EXPECT_EQ(at(q, q), 255) << size;
    EXPECT_EQ(at(q - 1, q), 0) << size;
    EXPECT_EQ(at(3 * q, 3 * q), 0) << size;
    long ink = 0;
    for (std::uint8_t v : mask) ink += v;
    EXPECT_EQ(ink, 255L * (2 * q) * (2 * q)) << size;
  }
}

// What librsvg cannot read is refused with a reason, and nothing is drawn.
TEST(SvgRaster, ADamagedDocumentIsRefusedWithAReason) {
  std::vector<std::uint8_t> mask{1, 2, 3};
  std::string error;
  const std::string cut = std::string(icons::document(icons::Camera)).substr(0, 120);
  for (const std::string& bad : {cut, std::string("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect"),
                                 std::string("\x89PNG\r\n"), std::string()}) {
    error.clear();
    EXPECT_FALSE(rasteriseSvg(bad, 32, mask, error)) << bad;
    EXPECT_TRUE(mask.empty());
    EXPECT_FALSE(error.empty()) << bad;
  }
  EXPECT_FALSE(rasteriseSvg(icons::document(icons::Disc), 0, mask, error));
  EXPECT_FALSE(rasteriseSvg(icons::document(icons::Disc), 100000, mask, error));
}

}  // namespace
}  // namespace boleia
