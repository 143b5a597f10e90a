// The atlas's icons: drawn from their SVG files at the size asked, in the
// strip under the glyphs; an icon whose document cannot be drawn stays blank
// and is said in the log, and the rest draw as ever.

#include "platform/gl/GlyphAtlas.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Log.hpp"

namespace boleia {
namespace {

std::string font(bool bold) {
  const char* dir = std::getenv("BOLEIA_FONT_DIR");
  const std::string folder = dir && *dir ? dir : "/usr/share/fonts/truetype/dejavu";
  return folder + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
}

// The texel of the atlas at (u, v) moved `dx`, `dy` texels.
int texel(const GlyphAtlas& a, float u, float v, int dx = 0, int dy = 0) {
  const int x = static_cast<int>(u * GlyphAtlas::kSize) + dx,
            y = static_cast<int>(v * GlyphAtlas::kSize) + dy;
  return a.pixels()[static_cast<std::size_t>(y) * GlyphAtlas::kSize + static_cast<std::size_t>(x)];
}

class GlyphAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.setCapture(true);
    try {
      atlas = std::make_unique<GlyphAtlas>(font(false), font(true), &log);
    } catch (const std::exception& e) {
      GTEST_SKIP() << e.what();
    }
  }
  Log log;
  std::unique_ptr<GlyphAtlas> atlas;
};

TEST_F(GlyphAtlasTest, IconsAreDrawnAtTheSizeAskedBelowTheGlyphs) {
  EXPECT_TRUE(log.captured().empty());
  for (int size : {64, 96, 40}) {
    const auto generation = atlas->generation();
    atlas->setIconSize(size);
    if (size != 64) {
      EXPECT_GT(atlas->generation(), generation) << "a new size starts the atlas over";
    }
    EXPECT_EQ(atlas->iconSize(), size);
    for (int i = 0; i < icons::Count; ++i) {
      float u0, v0, u1, v1;
      ASSERT_TRUE(atlas->shapeUV(i, u0, v0, u1, v1));
      EXPECT_NEAR((u1 - u0) * GlyphAtlas::kSize, size, 1e-3) << i;
      EXPECT_NEAR((v1 - v0) * GlyphAtlas::kSize, size, 1e-3) << i;
      EXPECT_GE(v0 * GlyphAtlas::kSize, atlas->shapesTop()) << i;
      EXPECT_LE(v1, 1.f) << i;
      EXPECT_LE(u1, 1.f) << i;
    }
    float u0, v0, u1, v1;
    atlas->shapeUV(icons::Disc, u0, v0, u1, v1);
    EXPECT_EQ(texel(*atlas, (u0 + u1) / 2, (v0 + v1) / 2), 255) << size;
    EXPECT_EQ(texel(*atlas, u0, v0), 0) << size;
  }
  // Text still lays out above the strip.
  TextBlock block;
  atlas->layout("CAMINHÃO 1", TextStyle{}, block);
  ASSERT_FALSE(block.quads.empty());
  for (const auto& q : block.quads) EXPECT_LT(q.v1 * GlyphAtlas::kSize, atlas->shapesTop());
}

TEST_F(GlyphAtlasTest, AnIconThatCannotBeDrawnIsLeftBlankAndSaid) {
  atlas->setIconDocument(icons::Pause, "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect x=");
  const auto lines = log.captured();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Warn);
  EXPECT_NE(lines[0].text.find("icon pausa: "), std::string::npos) << lines[0].text;
  float u0, v0, u1, v1;
  ASSERT_TRUE(atlas->shapeUV(icons::Pause, u0, v0, u1, v1));
  const int side = atlas->iconSize();
  long ink = 0;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) ink += texel(*atlas, u0, v0, x, y);
  EXPECT_EQ(ink, 0);
  atlas->shapeUV(icons::Disc, u0, v0, u1, v1);
  EXPECT_EQ(texel(*atlas, (u0 + u1) / 2, (v0 + v1) / 2), 255) << "the other icons draw as ever";
}

}  // namespace
}  // namespace boleia
