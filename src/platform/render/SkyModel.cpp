#include "platform/render/SkyModel.hpp"

#include <algorithm>

namespace boleia {

namespace {

float smooth(float from, float to, float x) {
  const float t = std::clamp((x - from) / (to - from), 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

Color mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.f};
}

Color scaled(const Color& c, float k) {
  return {c.r * k, c.g * k, c.b * k, 1.f};
}

}  // namespace

SkyColors skyColors(float sunHeight, const Color& haze, const Color& ambient) {
  const Color dayZenith{0.25f, 0.46f, 0.78f, 1.f};
  const Color duskHorizon{0.94f, 0.62f, 0.40f, 1.f};
  const Color duskZenith{0.30f, 0.36f, 0.58f, 1.f};
  const Color nightHorizon{0.06f, 0.08f, 0.13f, 1.f};
  const Color nightZenith{0.02f, 0.03f, 0.07f, 1.f};
  const Color soil{0.36f, 0.34f, 0.31f, 1.f};
  // 0 with the sun on the horizon, 1 from about 20 degrees up.
  const float day = smooth(0.f, 0.34f, sunHeight);
  // 1 once the sun is about 10 degrees under.
  const float night = smooth(0.f, -0.18f, sunHeight);
  SkyColors s;
  s.horizon = mix(mix(duskHorizon, haze, day), nightHorizon, night);
  s.zenith = mix(mix(duskZenith, dayZenith, day), nightZenith, night);
  s.ground = mix(mix(soil, s.horizon, 0.35f), scaled(nightHorizon, 0.5f), night);
  // The hemisphere light: a little more than the scene's ambient from the
  // sky, less from the ground, tinted by each; dimmer at night.
  const float dim = 1.f - 0.7f * night;
  s.ambientSky = scaled(mix(ambient, s.zenith, 0.3f), 1.15f * dim);
  s.ambientGround = scaled(mix(ambient, s.ground, 0.5f), 0.7f * dim);
  s.sunGlow = 1.f - night;
  return s;
}

}  // namespace boleia
