/*
 * Calls skyColors with 0.8, 0.02 and -0.5 for day, dusk and night under one haze and one ambient
 * colour, then judges the results by red minus blue and by the sum of the channels.
 */
#include <gtest/gtest.h>

#include "platform/render/SkyModel.hpp"

namespace boleia {
namespace {

float warmth(const Color& c) {
  return c.r - c.b;
}
float light(const Color& c) {
  return c.r + c.g + c.b;
}

TEST(SkyModel, DayKeepsTheHazeDuskIsWarmNightIsDark) {
  const Color haze{0.66f, 0.74f, 0.82f, 1}, ambient{0.42f, 0.44f, 0.48f, 1};
  const SkyColors day = skyColors(0.8f, haze, ambient);
  const SkyColors dusk = skyColors(0.02f, haze, ambient);
  const SkyColors night = skyColors(-0.5f, haze, ambient);
  EXPECT_EQ(day.horizon, haze);
  EXPECT_GT(day.zenith.b, day.zenith.r + 0.3f);
  EXPECT_GT(warmth(dusk.horizon), 0.3f);
  EXPECT_LT(light(night.horizon), 0.4f);
  EXPECT_EQ(night.sunGlow, 0.f);
  EXPECT_EQ(day.sunGlow, 1.f);
  // By day the hemisphere light keeps about the scene's ambient: more from
  // above, less from below.
  EXPECT_GT(light(day.ambientSky), light(ambient));
  EXPECT_LT(light(day.ambientGround), light(ambient));
  // The ambient sums to 1.34, so the mean of sky and ground must lie between 1.14 and 1.54.
  EXPECT_NEAR((light(day.ambientSky) + light(day.ambientGround)) / 2, light(ambient), 0.2f);
  EXPECT_LT(light(night.ambientSky), light(day.ambientSky) * 0.5f);
}

}  // namespace
}  // namespace boleia
