// The town's detail textures: made the same from the same seed, seamless
// where their tiles meet, about neutral on average (so far away, where the
// mipmaps average them, a street looks as its plain colour does), and on the
// materials they dress.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/image/ImageCodec.hpp"
#include "platform/render/DetailTextures.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Texture.hpp"
#include "platform/resources/ResourceLibrary.hpp"

namespace boleia {
namespace {

constexpr DetailKind kKinds[] = {DetailKind::Asphalt, DetailKind::Paint,   DetailKind::Concrete,
                                 DetailKind::Brick,   DetailKind::Plaster, DetailKind::Window,
                                 DetailKind::Apron};

// The texel's effect on a mid grey material, in linear light.
float effect(const Texture& t, int x, int y, int c) {
  const Rgba8 p = t.pixel(x, y);
  const std::uint8_t v = c == 0 ? p.r : (c == 1 ? p.g : p.b);
  const float s = static_cast<float>(v) / 255.f;
  const float lin = s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
  const float a = static_cast<float>(p.a) / 255.f;
  return (1.f - a) * 0.2f * 2.f * lin + a * lin;
}

// Mean squared difference between neighbouring columns (or rows) of texels:
// `from` and `to` pick the pair.
double stepBetween(const Texture& t, bool columns, int from, int to) {
  double sum = 0.0;
  const int n = t.width();
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < 3; ++c) {
      const float a = columns ? effect(t, from, i, c) : effect(t, i, from, c);
      const float b = columns ? effect(t, to, i, c) : effect(t, i, to, c);
      sum += static_cast<double>((a - b) * (a - b));
    }
  return sum / (3.0 * n);
}

TEST(DetailTextures, TheSameSeedMakesTheSameBytesAndAnotherSeedOthers) {
  for (DetailKind kind : kKinds) {
    const auto a = makeDetailTexture(kind, kDetailSeed);
    const auto b = makeDetailTexture(kind, kDetailSeed);
    const auto c = makeDetailTexture(kind, kDetailSeed + 1);
    const DetailSpec& spec = detailSpec(kind);
    EXPECT_EQ(a->width(), spec.side);
    EXPECT_EQ(a->height(), spec.side);
    EXPECT_EQ(a->name(), spec.textureName);
    EXPECT_EQ(a->pixels(), b->pixels()) << spec.textureName;
    EXPECT_NE(a->pixels(), c->pixels()) << spec.textureName;
    // Saved for looking at (rows from v = 0, so the picture is upside down).
    std::vector<std::uint8_t> rgb;
    for (std::size_t i = 0; i < a->pixels().size(); i += 4)
      rgb.insert(rgb.end(), a->pixels().begin() + static_cast<long>(i),
                 a->pixels().begin() + static_cast<long>(i) + 3);
    std::string error;
    EXPECT_TRUE(
        encodePng(testing::TempDir() + "/" + spec.textureName + ".png", a->width(), a->height(), rgb, error))
        << error;
  }
}

// Across the seam (last column to the first, last row to the first) a
// texture changes no more than between most neighbours inside it (nine in
// ten pairs of columns differ at least as much; the rest are a crack's or a
// joint's edges). The window is one pane a tile, its frame on every edge,
// so it tiles by its frame.
TEST(DetailTextures, EdgeTexelsContinueAcrossTheSeam) {
  for (DetailKind kind : kKinds) {
    const auto t = makeDetailTexture(kind, kDetailSeed);
    const int n = t->width();
    const char* name = detailSpec(kind).textureName;
    for (bool columns : {true, false}) {
      std::vector<double> inside;
      for (int k = 1; k < n; ++k) inside.push_back(stepBetween(*t, columns, k - 1, k));
      std::sort(inside.begin(), inside.end());
      const double usual = inside[inside.size() * 9 / 10];
      const double seam = stepBetween(*t, columns, n - 1, 0);
      EXPECT_LE(seam, 1.5 * usual + 1e-6) << name << (columns ? " left to right" : " top to bottom");
    }
  }
}

// Averaged over a tile (as the smallest mipmap is) the factor is near 1 on
// the ground and the walls: distant streets keep their colour. The window
// and the brick carry their own colours (frames, mortar) and are left out.
TEST(DetailTextures, OnAverageTheyLeaveTheColourAsItIs) {
  for (DetailKind kind : {DetailKind::Asphalt, DetailKind::Apron, DetailKind::Paint, DetailKind::Concrete,
                          DetailKind::Plaster}) {
    const auto t = makeDetailTexture(kind, kDetailSeed);
    double sum = 0.0;
    for (int y = 0; y < t->height(); ++y)
      for (int x = 0; x < t->width(); ++x) sum += effect(*t, x, y, 1) / 0.2f;
    const double mean = sum / (t->width() * t->height());
    EXPECT_NEAR(mean, 1.0, 0.12) << detailSpec(kind).textureName;
  }
}

TEST(DetailTextures, TheTownsMaterialsCarryThemWithTheirTiles) {
  Engine engine;
  ResourceLibrary& lib = ResourceLibrary::of(engine);
  struct Case {
    const char* material;
    const char* texture;
  };
  for (const Case& c :
       {Case{"Asfalto", "DetalheAsfalto"}, Case{"AsfaltoPatio", "DetalheAsfaltoPatio"},
        Case{"Tinta", "DetalheTinta"}, Case{"Placa4", "DetalheTinta"}, Case{"Concreto", "DetalheConcreto"},
        Case{"Tijolo", "DetalheTijolo"}, Case{"Reboco3", "DetalheReboco"}, Case{"Janela", "DetalheJanela"}}) {
    auto m = lib.material(c.material);
    ASSERT_TRUE(m) << c.material;
    ASSERT_TRUE(m->detailTexture()) << c.material;
    EXPECT_EQ(m->detailTexture(), lib.texture(c.texture)) << c.material;
    EXPECT_GT(m->getFloat("_DetailWidth"), 0.f) << c.material;
    EXPECT_GT(m->getFloat("_DetailHeight"), 0.f) << c.material;
  }
  EXPECT_EQ(lib.material("Janela")->getInt("_DetailUv"), 1);
  EXPECT_EQ(lib.material("Asfalto")->getInt("_DetailUv"), 0);
  // The trucks' paints and glass have none, nor the white of trim, letters
  // and the trucks' stripes.
  for (const char* plain : {"Pintura1", "Vidro", "Grama", "Pneu", "Branco"})
    EXPECT_FALSE(lib.material(plain)->detailTexture()) << plain;
  // Empty until something is to draw them, then the generator's picture;
  // each engine has its own copy (a texture belongs to the renderer that
  // uploads it).
  auto asphalt = lib.texture("DetalheAsfalto");
  EXPECT_EQ(asphalt->width(), 0);
  EXPECT_TRUE(fillDetailTexture(*asphalt));
  EXPECT_FALSE(fillDetailTexture(*asphalt));
  EXPECT_EQ(asphalt->pixels(), makeDetailTexture(DetailKind::Asphalt, kDetailSeed)->pixels());
  Engine other;
  auto otherAsphalt = ResourceLibrary::of(other).texture("DetalheAsfalto");
  EXPECT_NE(otherAsphalt, asphalt);
  EXPECT_EQ(otherAsphalt->width(), 0);
  Texture stranger;
  stranger.setName("Outra");
  EXPECT_FALSE(fillDetailTexture(stranger));
  // Several side by side, one of them twice: each gets its own picture.
  Texture* many[] = {otherAsphalt.get(), ResourceLibrary::of(other).texture("DetalheTijolo").get(),
                     ResourceLibrary::of(other).texture("DetalheJanela").get(), otherAsphalt.get(),
                     &stranger};
  fillDetailTextures(many);
  EXPECT_EQ(otherAsphalt->pixels(), asphalt->pixels());
  EXPECT_EQ(many[1]->pixels(), makeDetailTexture(DetailKind::Brick, kDetailSeed)->pixels());
  EXPECT_EQ(many[2]->pixels(), makeDetailTexture(DetailKind::Window, kDetailSeed)->pixels());
  EXPECT_EQ(stranger.width(), 0);
}

}  // namespace
}  // namespace boleia
