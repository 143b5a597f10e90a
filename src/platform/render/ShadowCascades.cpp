#include "platform/render/ShadowCascades.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace boleia {

ShadowLayout shadowAtlas(const QualityProfile& q) {
  ShadowLayout layout;
  layout.count = std::clamp(q.shadowCascades, 0, 3);
  if (layout.count == 0) return layout;
  auto& c = layout.cascades;
  for (int i = 0; i < layout.count; ++i) c[i].size = q.cascadeSize[i];
  // The first tile on the left, the others in a column beside it when two
  // fit in its height, else in a row.
  c[0].x = c[0].y = 0;
  layout.atlasWidth = c[0].size;
  layout.atlasHeight = c[0].size;
  if (layout.count >= 2) {
    c[1].x = c[0].size, c[1].y = 0;
    layout.atlasWidth += c[1].size;
    layout.atlasHeight = std::max(layout.atlasHeight, c[1].size);
  }
  if (layout.count == 3) {
    if (c[1].size + c[2].size <= c[0].size) {
      c[2].x = c[0].size, c[2].y = c[1].size;
      layout.atlasWidth = c[0].size + std::max(c[1].size, c[2].size);
    } else {
      c[2].x = layout.atlasWidth, c[2].y = 0;
      layout.atlasWidth += c[2].size;
      layout.atlasHeight = std::max(layout.atlasHeight, c[2].size);
    }
  }
  return layout;
}

ShadowLayout fitShadowCascades(const QualityProfile& q, const ShadowViewInput& view,
                               const glm::vec3& lightDir, int maxCascades) {
  ShadowLayout layout = shadowAtlas(q);
  if (layout.count == 0) return layout;
  const int wanted = std::clamp(std::min(layout.count, maxCascades), 1, 3);
  const glm::vec3 up = std::abs(lightDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  layout.lightView = glm::lookAt(glm::vec3(0.f), lightDir, up);
  layout.eye = view.eye;
  const float down = std::max(-lightDir.y, 0.1f);
  layout.shadowRun = std::sqrt(std::max(1.f - down * down, 0.f)) / down;

  // The view's cone round its axis: every point of the view lies within the
  // angle of its corner rays.
  const float tanY = std::tan(glm::radians(view.fovY) * 0.5f), tanX = tanY * view.aspect;
  const float tanCone = std::sqrt(tanX * tanX + tanY * tanY);
  const float cosCone = 1.f / std::sqrt(1.f + tanCone * tanCone), sinCone = tanCone * cosCone;
  const float W = static_cast<float>(layout.atlasWidth), H = static_cast<float>(layout.atlasHeight);

  int count = 0;
  float from = view.nearClip;
  for (int i = 0; i < wanted; ++i) {
    ShadowCascade& c = layout.cascades[i];
    // With fewer cascades than the level has, the last one reaches the
    // level's shadow distance.
    const float end = i == wanted - 1 ? q.shadowDistance() : q.cascadeEnd[i];
    const float to = std::min(end, view.farClip);
    if (to <= from) break;
    // The sphere round the points between `from` and `to` of the cone,
    // centred `along` the axis: the farthest points are the rims of the two
    // caps.
    const float along = std::min(to * cosCone, (to + from) / (2.f * cosCone));
    auto reach = [&](float rho) {
      return std::sqrt(std::max(rho * rho + along * along - 2.f * along * rho * cosCone, 0.f));
    };
    const float sphere = std::max(to * sinCone, std::max(reach(to), reach(from)));
    // Two texels of margin for the filter's reach.
    const float size = static_cast<float>(c.size);
    const float r = sphere * size / std::max(size - 4.f, 1.f);
    const float texel = 2.f * r / size;
    const glm::vec3 centre = glm::vec3(layout.lightView * glm::vec4(view.eye + view.forward * along, 1.f));
    c.center = glm::vec2(std::round(centre.x / texel) * texel, std::round(centre.y / texel) * texel);
    c.depth = std::round(centre.z / texel) * texel;
    c.radius = r;
    c.texel = texel;
    c.from = from;
    c.to = to;
    // Casters from 2 r towards the light (nearer ones are pressed onto the
    // near plane) to r beyond the centre.
    const glm::mat4 proj = glm::ortho(-r, r, -r, r, 0.f, 3.f * r);
    const glm::mat4 place = glm::translate(glm::mat4(1.f), -glm::vec3(c.center, c.depth + 2.f * r));
    c.viewProj = proj * place * layout.lightView;
    c.scale = glm::vec3(size / (2.f * r * W), size / (2.f * r * H), -1.f / (3.f * r));
    c.offset = glm::vec3((static_cast<float>(c.x) + 0.5f * size) / W - c.center.x * c.scale.x,
                         (static_cast<float>(c.y) + 0.5f * size) / H - c.center.y * c.scale.y,
                         (c.depth + 2.f * r) / (3.f * r));
    from = to;
    ++count;
  }
  layout.count = count;
  return layout;
}

bool castsInto(const ShadowLayout& layout, int k, const glm::vec3& center, const glm::vec3& extents) {
  const ShadowCascade& c = layout.cascades[static_cast<std::size_t>(k)];
  if (2.f * std::max(extents.x, std::max(extents.y, extents.z)) < 2.f * c.texel) return false;
  const float reach = glm::length(extents) + (2.f * extents.y + 0.5f) * layout.shadowRun;
  const float distance = glm::length(center - layout.eye);
  if (distance + reach < c.from || distance - reach > c.to) return false;
  const glm::mat3 rot(layout.lightView);
  const glm::vec3 p = rot * center;
  const glm::vec3 e =
      glm::abs(rot[0]) * extents.x + glm::abs(rot[1]) * extents.y + glm::abs(rot[2]) * extents.z;
  return std::abs(p.x - c.center.x) <= c.radius + e.x && std::abs(p.y - c.center.y) <= c.radius + e.y &&
         p.z + e.z >= c.depth - c.radius;
}
}  // namespace boleia
