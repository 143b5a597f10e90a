#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/ShadowCascades.hpp"

namespace boleia {
namespace {

ShadowViewInput chaseView(float fov, glm::vec3 forward = {0, -0.2f, 1}) {
  ShadowViewInput v;
  v.eye = {12.3f, 5.f, -40.7f};
  v.forward = glm::normalize(forward);
  v.fovY = fov;
  v.aspect = 16.f / 9.f;
  v.nearClip = 0.3f;
  v.farClip = 600.f;
  return v;
}

const glm::vec3 kSun = glm::normalize(glm::vec3(0.4f, -0.77f, 0.5f));

// Level: cascades, the first's texel at the chase camera (60°) and on foot
// (65°), and how far the shadows reach.
TEST(ShadowCascades, EachLevelHasItsCascadesWithFineTexelsNearTheEye) {
  struct Case {
    int level, cascades;
    float reach;
  };
  for (const Case& c :
       {Case{1, 1, 40.f}, Case{2, 2, 80.f}, Case{3, 3, 150.f}, Case{4, 3, 150.f}, Case{5, 3, 200.f}}) {
    for (float fov : {60.f, 65.f}) {
      const ShadowLayout l = fitShadowCascades(qualityProfile(c.level), chaseView(fov), kSun);
      ASSERT_EQ(l.count, c.cascades) << "level " << c.level;
      EXPECT_FLOAT_EQ(l.cascades[static_cast<std::size_t>(l.count - 1)].to, c.reach) << "level " << c.level;
      if (c.level >= 2) {
        EXPECT_FLOAT_EQ(l.cascades[0].to, 30.f) << "level " << c.level;
        EXPECT_LE(l.cascades[0].texel, 0.07f) << "level " << c.level << " at " << fov << " degrees";
      }
      for (int k = 1; k < l.count; ++k)  // each starts where the one before ends
        EXPECT_FLOAT_EQ(l.cascades[static_cast<std::size_t>(k)].from,
                        l.cascades[static_cast<std::size_t>(k - 1)].to);
    }
  }
  // A mirror's single map reaches as far as the level's shadows.
  const ShadowLayout mirror = fitShadowCascades(qualityProfile(3), chaseView(40.f), kSun, 1);
  EXPECT_EQ(mirror.count, 1);
  EXPECT_FLOAT_EQ(mirror.cascades[0].to, 150.f);
}

// Every point of the view a cascade serves (between its two distances)
// lands inside its tile, whichever way the camera looks; the tiles do not
// overlap in the atlas.
TEST(ShadowCascades, ACascadeCoversAllOfTheViewItServesInsideItsOwnTile) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(-1.f, 1.f), share(0.f, 1.f);
  for (const glm::vec3 forward :
       {glm::vec3(0, -0.2f, 1), glm::vec3(1, 0, 0), glm::vec3(-0.3f, -0.9f, 0.2f)}) {
    const ShadowViewInput v = chaseView(60.f, forward);
    const ShadowLayout l = fitShadowCascades(qualityProfile(3), v, kSun);
    const glm::vec3 up = std::abs(v.forward.y) > 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 right = glm::normalize(glm::cross(up, v.forward)), camUp = glm::cross(v.forward, right);
    const float tanY = std::tan(glm::radians(v.fovY) / 2), tanX = tanY * v.aspect;
    for (int k = 0; k < l.count; ++k) {
      const ShadowCascade& c = l.cascades[static_cast<std::size_t>(k)];
      for (int i = 0; i < 2000; ++i) {
        const glm::vec3 ray =
            glm::normalize(v.forward + right * (unit(rng) * tanX) + camUp * (unit(rng) * tanY));
        const float distance = c.from + (c.to - c.from) * share(rng);
        const glm::vec3 p = v.eye + ray * distance;
        const glm::vec4 clip = c.viewProj * glm::vec4(p, 1.f);
        ASSERT_LE(std::abs(clip.x), 1.f) << "cascade " << k;
        ASSERT_LE(std::abs(clip.y), 1.f) << "cascade " << k;
        // The receivers' lookup agrees with the casters' projection.
        const glm::vec3 atlas = glm::vec3(l.lightView * glm::vec4(p, 1.f)) * c.scale + c.offset;
        const float u = (static_cast<float>(c.x) + (clip.x * 0.5f + 0.5f) * static_cast<float>(c.size)) /
                        static_cast<float>(l.atlasWidth);
        ASSERT_NEAR(atlas.x, u, 1e-4f);
        ASSERT_NEAR(atlas.z, clip.z * 0.5f + 0.5f, 1e-4f);
      }
      for (int j = 0; j < k; ++j) {
        const ShadowCascade& o = l.cascades[static_cast<std::size_t>(j)];
        const bool apart =
            c.x >= o.x + o.size || o.x >= c.x + c.size || c.y >= o.y + o.size || o.y >= c.y + c.size;
        EXPECT_TRUE(apart) << "tiles " << j << " and " << k;
      }
    }
  }
}

// The light's texel grid is fixed in the world: as the eye moves, each
// cascade keeps its size and moves by whole texels only, so a shadow's edge
// does not crawl.
TEST(ShadowCascades, MovingTheEyeMovesEachCascadeByWholeTexels) {
  const QualityProfile& q = qualityProfile(3);
  ShadowViewInput v = chaseView(60.f);
  const ShadowLayout first = fitShadowCascades(q, v, kSun);
  for (int step = 1; step <= 40; ++step) {
    v.eye += glm::vec3(0.013f, 0.002f, 0.031f);
    const ShadowLayout l = fitShadowCascades(q, v, kSun);
    for (int k = 0; k < l.count; ++k) {
      const ShadowCascade &a = first.cascades[static_cast<std::size_t>(k)],
                          &b = l.cascades[static_cast<std::size_t>(k)];
      ASSERT_FLOAT_EQ(a.radius, b.radius);
      const glm::vec2 moved = (b.center - a.center) / a.texel;
      EXPECT_NEAR(moved.x, std::round(moved.x), 1e-2f);
      EXPECT_NEAR(moved.y, std::round(moved.y), 1e-2f);
    }
  }
}

TEST(ShadowCascades, ACasterCountsWhereItsShadowCanFall) {
  const ShadowViewInput v = chaseView(60.f);
  const ShadowLayout l = fitShadowCascades(qualityProfile(3), v, kSun);
  const glm::vec3 ahead =
      v.eye + glm::vec3(0, -5.f, 0) + glm::normalize(glm::vec3(v.forward.x, 0, v.forward.z)) * 10.f;
  // The truck 10 m ahead: near cascade only (its shadow falls a few metres).
  const glm::vec3 truck(1.2f, 1.7f, 5.f);
  EXPECT_TRUE(castsInto(l, 0, ahead + glm::vec3(0, 1.7f, 0), truck));
  EXPECT_FALSE(castsInto(l, 2, ahead + glm::vec3(0, 1.7f, 0), truck));
  // A 30 m tower 10 m ahead shadows 25 m along the street: past the near
  // cascade, not as far as the last.
  EXPECT_TRUE(castsInto(l, 0, ahead + glm::vec3(0, 15, 0), {6, 15, 6}));
  EXPECT_TRUE(castsInto(l, 1, ahead + glm::vec3(0, 15, 0), {6, 15, 6}));
  EXPECT_FALSE(castsInto(l, 2, ahead + glm::vec3(0, 15, 0), {6, 15, 6}));
  // A wheel nut 100 m away is below the far cascade's texels.
  const glm::vec3 far = ahead + glm::normalize(glm::vec3(v.forward.x, 0, v.forward.z)) * 90.f;
  EXPECT_FALSE(castsInto(l, 2, far, glm::vec3(0.02f)));
  // A house behind the eye whose shadow cannot reach the view.
  EXPECT_FALSE(
      castsInto(l, 0, v.eye - glm::normalize(glm::vec3(v.forward.x, 0, v.forward.z)) * 300.f, {5, 4, 5}));
}

}  // namespace
}  // namespace boleia
