#pragma once
// Where the main light's shadow maps lie for one camera: up to three
// cascades, each an orthographic view from the light over the part of the
// view between two distances from the eye, side by side in one depth atlas.
//
// A cascade covers the smallest sphere (centred on the view's axis) round the
// points of the view's cone that lie between its two distances, so its size
// holds while the camera turns; its centre is snapped to whole texels of the
// light's view, so a shadow's edge holds still while the camera moves.
// Receivers pick their cascade by their distance from the eye, the first
// whose far distance they are within.

#include <array>

#include <glm/glm.hpp>

#include "platform/render/QualityProfile.hpp"

namespace boleia {

struct ShadowViewInput {
  glm::vec3 eye{0.f};
  glm::vec3 forward{0, 0, 1};  // unit
  float fovY = 60.f;           // degrees
  float aspect = 1.f;
  float nearClip = 0.3f;
  float farClip = 1000.f;
};

struct ShadowCascade {
  // World to the cascade's clip space: what its casters are drawn with, into
  // its tile of the atlas.
  glm::mat4 viewProj{1.f};
  // Light space (`ShadowLayout::lightView`) to atlas coordinates (x, y in
  // 0..1 of the atlas) and depth (0..1): scale × p + offset.
  glm::vec3 scale{0.f}, offset{0.f};
  // The tile in atlas texels: x, y, side.
  int x = 0, y = 0, size = 0;
  float radius = 0;  // metres: half the side the tile covers
  float texel = 0;   // metres a texel
  float from = 0;    // the distances from the eye it serves
  float to = 0;
  // The light-space box it covers: centre (snapped) and the depth along the
  // light at its centre.
  glm::vec2 center{0.f};
  float depth = 0;
};

struct ShadowLayout {
  int count = 0;  // 0: no shadows
  int atlasWidth = 0, atlasHeight = 0;
  // World to light space: a rotation only; x right, y up as the light sees,
  // z against the way the light travels.
  glm::mat4 lightView{1.f};
  glm::vec3 eye{0.f};
  // How far a shadow falls sideways for each metre it falls.
  float shadowRun = 1.f;
  std::array<ShadowCascade, 3> cascades{};
};

// The atlas the level needs (its width and height in texels; 0 × 0 without
// shadows) and each cascade's tile in it.
ShadowLayout shadowAtlas(const QualityProfile& quality);

// The cascades of `quality` for a view and a light travelling along
// `lightDir` (unit). `maxCascades` limits their number (a mirror draws one:
// the first tile over the whole shadow distance).
ShadowLayout fitShadowCascades(const QualityProfile& quality, const ShadowViewInput& view,
                               const glm::vec3& lightDir, int maxCascades = 3);

// True when a world box (centre, half extents) may cast a shadow that
// cascade `k` shows: the box reaches into the cascade's tile or lies between
// it and the light, its shadow (falling at most its own height and half a
// metre more) can reach the distances the cascade serves, and it is not too
// small for the cascade's texels (two of them across).
bool castsInto(const ShadowLayout& layout, int k, const glm::vec3& center, const glm::vec3& extents);

}  // namespace boleia
