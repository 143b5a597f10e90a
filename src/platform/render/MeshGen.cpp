/*
 * Builds meshes from a few measurements: boxes, terrain, cylinders, wheels and outlines carried
 * along a path, and splits the triangles of existing ones. Turned, swept and placed shapes go
 * through Builder, which gathers vertices, drops triangles without area and winds the rest to face
 * a given outside, before finish() copies them into a Mesh. The dense box and the heightfield
 * write their indexes directly, so their winding rests on the order of their axes. Faces that meet
 * at a crease have vertices of their own there, so each keeps its own normal.
 */
#include "platform/render/MeshGen.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "platform/render/Mesh.hpp"
#include "platform/render/Primitives.hpp"

namespace boleia {
namespace {

constexpr float kTau = 6.2831853f;

// Collects vertices and triangles; faces are given with a hint of where
// outside is and wound to match it.
struct Builder {
  // These grow together in vertex(), one entry each, because the mesh refuses normals or uvs whose
  // count differs from the vertices'.
  std::vector<glm::vec3> v, n;
  std::vector<glm::vec2> uv;
  std::vector<std::uint32_t> t;

  std::uint32_t vertex(const glm::vec3& p, const glm::vec3& normal, const glm::vec2& tex) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(tex);
    return static_cast<std::uint32_t>(v.size() - 1);
  }

  // A quad a-b-c-d (in order round its edge) with a flat normal.
  void quad(const glm::vec3 (&p)[4], const glm::vec2 (&tex)[4], const glm::vec3& outside) {
    // The cross product of the diagonals still gives a normal when two neighbouring corners
    // coincide, where the two edges at one corner might not. So a quad that has shrunk to a
    // triangle is kept.
    glm::vec3 normal = glm::cross(p[2] - p[0], p[3] - p[1]);
    const float len = glm::length(normal);
    if (len < 1e-12f) return;  // collapsed to a line or point: nothing to draw
    normal /= len;
    const bool flip = glm::dot(normal, outside) < 0.f;
    if (flip) normal = -normal;
    std::uint32_t i[4];
    for (int k = 0; k < 4; ++k) i[k] = vertex(p[k], normal, tex[k]);
    // The normal was turned above, so the triangles must be turned with it: they run
    // counter-clockwise seen from the side the normal points to.
    if (flip)
      t.insert(t.end(), {i[0], i[2], i[1], i[0], i[3], i[2]});
    else
      t.insert(t.end(), {i[0], i[1], i[2], i[0], i[2], i[3]});
  }

  // A flat fan round `center`, facing `normal`.
  void fan(const glm::vec3& center, std::span<const glm::vec3> ring, std::span<const glm::vec2> tex,
           const glm::vec3& normal) {
    // The ring may run either way round, as each triangle is turned to `normal` by itself. The
    // centre must see every edge of the ring, or triangles would overlap and cover ground outside
    // it. The ring closes itself: its last point is not a repeat of the first.
    const std::size_t count = ring.size();
    for (std::size_t j = 0; j < count; ++j) {
      const glm::vec3& a = ring[j];
      const glm::vec3& b = ring[(j + 1) % count];
      const glm::vec3 face = glm::cross(a - center, b - center);
      if (glm::length(face) < 1e-12f) continue;
      const bool flip = glm::dot(face, normal) < 0.f;
      const std::uint32_t c = vertex(center, normal, {0.5f, 0.5f});
      const std::uint32_t ia = vertex(a, normal, tex[j]);
      const std::uint32_t ib = vertex(b, normal, tex[(j + 1) % count]);
      if (flip)
        t.insert(t.end(), {c, ib, ia});
      else
        t.insert(t.end(), {c, ia, ib});
    }
  }

  std::shared_ptr<Mesh> finish(const char* name) {
    auto mesh = std::make_shared<Mesh>(name);
    // Vertices go first: the setters that follow check their sizes and indexes against them.
    mesh->setVertices(v);
    mesh->setNormals(n);
    mesh->setUv(uv);
    mesh->setTriangles(t);
    mesh->recalculateBounds();
    return mesh;
  }
};

// Positive when the points run counter-clockwise. The unit square (0,0), (1,0), (1,1), (0,1) sums
// to 0 + 1 + 1 + 0 = 2, halved to 1; backwards it gives -1.
float signedArea(std::span<const glm::vec2> p) {
  float a = 0.f;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const glm::vec2& u = p[i];
    const glm::vec2& w = p[(i + 1) % p.size()];
    a += u.x * w.y - w.x * u.y;
  }
  return 0.5f * a;
}

// Revolves a closed outline given as (distance along the axis, radius)
// about the x axis, shifted by `offset`: smooth round the turn, creased at
// the outline's corners.
void lathe(Builder& b, std::vector<glm::vec2> outline, int segments, const glm::vec3& offset = {}) {
  // The outward direction used below holds only for a counter-clockwise outline, so one given the
  // other way is reversed. A bottom edge running along +x, d = (1, 0), then gives (0, -1), away
  // from the inside above it.
  if (signedArea(outline) < 0.f) std::reverse(outline.begin(), outline.end());
  segments = std::max(segments, 3);
  const std::size_t count = outline.size();
  float perimeter = 0.f;
  for (std::size_t j = 0; j < count; ++j) perimeter += glm::distance(outline[j], outline[(j + 1) % count]);
  float along = 0.f;
  for (std::size_t j = 0; j < count; ++j) {
    const glm::vec2 p0 = outline[j];
    const glm::vec2 p1 = outline[(j + 1) % count];
    const glm::vec2 d = p1 - p0;
    const float len = glm::length(d);
    // A repeated point makes an edge without a direction to divide by.
    if (len < 1e-9f) continue;
    // Outward in the (axis, radius) plane for a counter-clockwise outline.
    const glm::vec2 out = glm::vec2(d.y, -d.x) / len;
    const float v0 = along / perimeter, v1 = (along + len) / perimeter;
    along += len;
    const auto base = static_cast<std::uint32_t>(b.v.size());
    // One column more than there are segments: the last lies on the first but has u = 1, not 0, so
    // the texture does not run backwards across the closing segment.
    for (int s = 0; s <= segments; ++s) {
      const float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
      const glm::vec3 radial(0.f, std::cos(a), std::sin(a));
      // Columns are shared by the segments on both sides, which makes the turn smooth; each
      // outline edge adds its own vertices, which keeps the corners sharp.
      const glm::vec3 normal = glm::normalize(glm::vec3(out.x, 0.f, 0.f) + radial * out.y);
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      b.vertex(offset + glm::vec3(p0.x, 0.f, 0.f) + radial * p0.y, normal, {u, v0});
      b.vertex(offset + glm::vec3(p1.x, 0.f, 0.f) + radial * p1.y, normal, {u, v1});
    }
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t a0 = base + 2 * static_cast<std::uint32_t>(s), a1 = a0 + 1, c0 = a0 + 2,
                          c1 = a0 + 3;
      // Skip the triangle that collapses where the outline touches the axis.
      const glm::vec3 n0 = glm::cross(b.v[a1] - b.v[a0], b.v[c1] - b.v[a0]);
      const glm::vec3 n1 = glm::cross(b.v[c1] - b.v[a0], b.v[c0] - b.v[a0]);
      // Where an edge meets the axis one of the two triangles has no area and so no direction; the
      // sum of both still tells which way the pair faces.
      const bool flip = glm::dot(n0 + n1, b.n[a0]) < 0.f;
      auto tri = [&](std::uint32_t x, std::uint32_t y, std::uint32_t z, const glm::vec3& face) {
        if (glm::length(face) < 1e-12f) return;
        if (flip)
          b.t.insert(b.t.end(), {x, z, y});
        else
          b.t.insert(b.t.end(), {x, y, z});
      };
      tri(a0, a1, c1, n0);
      tri(a0, c1, c0, n1);
    }
  }
}

// A box of `size` turned by `angle` about the x axis round the origin after
// being moved to `center`.
void addBox(Builder& b, const glm::vec3& size, const glm::vec3& center, float angle = 0.f) {
  const float c = std::cos(angle), s = std::sin(angle);
  // The turn is applied after the move, so the box swings round the axis and keeps its y side
  // pointing away from it: a centre at (0, r, 0) turned by a quarter ends at (0, 0, r).
  auto turn = [&](const glm::vec3& p) { return glm::vec3(p.x, c * p.y - s * p.z, s * p.y + c * p.z); };
  const glm::vec3 faces[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& normal : faces) {
    // `up` must not be parallel to the normal, or the cross product that gives `side` would be
    // zero.
    const glm::vec3 up = std::abs(normal.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 side = glm::cross(up, normal);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    glm::vec3 p[4];
    glm::vec2 tex[4];
    for (int k = 0; k < 4; ++k) {
      // The sum in brackets is a corner of the cube from -1 to 1; half the size scales it axis by
      // axis.
      p[k] = turn(center + 0.5f * size * (normal + corners[k][0] * side + corners[k][1] * up));
      tex[k] = {0.5f + 0.5f * corners[k][0], 0.5f + 0.5f * corners[k][1]};
    }
    b.quad(p, tex, turn(normal));
  }
}

// Carries an outline along the path, blending `from` into `to`, and closes both ends. Point j of
// one outline becomes point j of the other, so the two must start at matching points and run the
// same way round. The blend goes by the path point's number, not by distance: of three points the
// middle one is half way, wherever it lies.
std::shared_ptr<Mesh> sweep(std::span<const glm::vec2> from, std::span<const glm::vec2> to,
                            std::span<const glm::vec3> path, const char* name) {
  if (from.size() < 3) throw std::invalid_argument("a swept outline needs at least three points");
  if (from.size() != to.size()) throw std::invalid_argument("loft outlines differ in point count");
  if (path.size() < 2) throw std::invalid_argument("a sweep path needs at least two points");
  std::vector<glm::vec2> a(from.begin(), from.end()), z(to.begin(), to.end());
  // Only `from` is measured, but both are reversed, or the points would lose their partners.
  if (signedArea(a) < 0.f) {
    std::reverse(a.begin(), a.end());
    std::reverse(z.begin(), z.end());
  }
  const std::size_t count = a.size(), rings = path.size();
  // One frame per path point: tangent, right, up.
  std::vector<glm::vec3> tangent(rings), right(rings), up(rings);
  for (std::size_t i = 0; i < rings; ++i) {
    // Inner points take the direction between their two neighbours, the ends that of their only
    // segment. On the path (0,0,0), (0,0,1), (1,0,1) the middle tangent is (1,0,1) normalised,
    // half way round the bend. A path that comes back to where it was two points before has no
    // direction here and is refused as well.
    const glm::vec3 d = path[std::min(i + 1, rings - 1)] - path[i == 0 ? 0 : i - 1];
    const float len = glm::length(d);
    if (len < 1e-9f) throw std::invalid_argument("a sweep path repeats a point");
    tangent[i] = d / len;
    // Near the vertical the y axis is almost parallel to the tangent, so z stands in for it.
    const glm::vec3 ref = std::abs(tangent[i].y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The outline's x runs to the right of someone walking the path with y up: along +z that is
    // world -x.
    right[i] = glm::normalize(glm::cross(tangent[i], ref));
    up[i] = glm::cross(right[i], tangent[i]);
  }
  std::vector<std::vector<glm::vec3>> ring(rings, std::vector<glm::vec3>(count));
  std::vector<float> dist(rings, 0.f);
  for (std::size_t i = 0; i < rings; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(rings - 1);
    if (i > 0) dist[i] = dist[i - 1] + glm::distance(path[i], path[i - 1]);
    for (std::size_t j = 0; j < count; ++j) {
      const glm::vec2 q = glm::mix(a[j], z[j], f);
      ring[i][j] = path[i] + right[i] * q.x + up[i] * q.y;
    }
  }
  std::vector<float> around(count + 1, 0.f);
  // Texture u is the share of the way round the first outline, for every ring, while v is the
  // distance walked along the path.
  for (std::size_t j = 0; j < count; ++j) around[j + 1] = around[j] + glm::distance(a[j], a[(j + 1) % count]);
  Builder b;
  for (std::size_t i = 0; i + 1 < rings; ++i)
    for (std::size_t j = 0; j < count; ++j) {
      const std::size_t k = (j + 1) % count;
      const glm::vec2 d = a[k] - a[j];
      // The same outward rule as in lathe(), (d.y, -d.x), laid into this ring's frame. It only
      // picks the side; the quad works out the exact normal.
      const glm::vec3 outside = right[i] * d.y - up[i] * d.x;
      const float u0 = around[j] / around[count], u1 = around[j + 1] / around[count];
      b.quad({ring[i][j], ring[i + 1][j], ring[i + 1][k], ring[i][k]},
             {{u0, dist[i]}, {u0, dist[i + 1]}, {u1, dist[i + 1]}, {u1, dist[i]}}, outside);
    }
  auto cap = [&](std::size_t i, const std::vector<glm::vec2>& outline, const glm::vec3& normal) {
    glm::vec2 mid(0.f);
    for (const glm::vec2& q : outline) mid += q;
    // The mean of the outline's points serves as the fan's centre.
    mid /= static_cast<float>(count);
    b.fan(path[i] + right[i] * mid.x + up[i] * mid.y, ring[i], outline, normal);
  };
  // The start faces back against the path and the end faces forward.
  cap(0, a, -tangent[0]);
  cap(rings - 1, z, tangent[rings - 1]);
  return b.finish(name);
}

}  // namespace

std::shared_ptr<Mesh> makeBox(const glm::vec3& size) {
  auto mesh = makeBoxMesh();
  mesh->setName("Caixa");
  std::vector<glm::vec3>& v = mesh->editVertices();
  for (glm::vec3& p : v) p *= size;
  // Writing through editVertices() does not move the bounds, so they are taken again after
  // scaling.
  mesh->recalculateBounds();
  return mesh;
}

std::shared_ptr<Mesh> makeBoxes(std::span<const glm::vec3> placed) {
  if (placed.empty() || placed.size() % 2 != 0)
    throw std::invalid_argument("boxes need a centre and a size each");
  Builder b;
  // Each face: its normal and two in-plane axes (across, up), so a face's
  // uvs run in metres from the box's corner.
  const glm::vec3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (std::size_t i = 0; i < placed.size(); i += 2) {
    // The sign of a size does not matter: -2 gives the same box as 2.
    const glm::vec3 c = placed[i], h = 0.5f * glm::abs(placed[i + 1]);
    if (h.x <= 0.f || h.y <= 0.f || h.z <= 0.f) continue;  // flat: nothing to draw
    for (const auto& f : faces) {
      const glm::vec3 o = c + f[0] * h;
      const glm::vec3 a = f[1] * h, u = f[2] * h;
      // Each axis vector has a single non-zero part, so its length is a half side. On the +x face
      // of a 2 x 3 x 4 box the uvs run to 4 across (z) and 3 up (y).
      const float wa = 2.f * glm::length(a), wu = 2.f * glm::length(u);
      b.quad({o - a - u, o + a - u, o + a + u, o - a + u}, {{0, 0}, {wa, 0}, {wa, wu}, {0, wu}}, f[0]);
    }
  }
  if (b.t.empty()) throw std::invalid_argument("boxes have no volume");
  return b.finish("Caixas");
}

// Each face is a grid of its own, sharing no vertices with its neighbours. With 2 divisions that
// is 9 vertices and 8 triangles a face, 54 and 48 in all; less than 1 division counts as 1.
std::shared_ptr<Mesh> makeSubdividedBox(const glm::vec3& size, int divisions) {
  const int d = std::max(divisions, 1);
  const std::size_t side = static_cast<std::size_t>(d) + 1;
  std::vector<glm::vec3> v, n;
  std::vector<glm::vec2> uv;
  std::vector<std::uint32_t> tris;
  v.reserve(6 * side * side);
  n.reserve(6 * side * side);
  uv.reserve(6 * side * side);
  tris.reserve(6 * static_cast<std::size_t>(d) * static_cast<std::size_t>(d) * 6);
  const glm::vec3 h = 0.5f * size;
  // Each face: its normal and two in-plane axes with u × w = normal.
  const glm::vec3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& f : faces) {
    const auto base = static_cast<std::uint32_t>(v.size());
    for (std::size_t j = 0; j < side; ++j)
      for (std::size_t i = 0; i < side; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(d) * 2.f - 1.f;
        const float b = static_cast<float>(j) / static_cast<float>(d) * 2.f - 1.f;
        v.push_back((f[0] + f[1] * a + f[2] * b) * h);
        n.push_back(f[0]);
        uv.push_back({0.5f * (a + 1.f), 0.5f * (b + 1.f)});
      }
    for (std::size_t j = 0; j < static_cast<std::size_t>(d); ++j)
      for (std::size_t i = 0; i < static_cast<std::size_t>(d); ++i) {
        const auto p = base + static_cast<std::uint32_t>(j * side + i);
        const auto s = static_cast<std::uint32_t>(side);
        // p + 1 steps along the first in-plane axis and p + s along the second, so these run
        // counter-clockwise seen from outside only while the axes in the table keep their order.
        tris.insert(tris.end(), {p, p + 1, p + s + 1, p, p + s + 1, p + s});
      }
  }
  auto mesh = std::make_shared<Mesh>("CaixaDensa");
  mesh->setVertices(v);
  mesh->setNormals(n);
  mesh->setUv(uv);
  mesh->setTriangles(tris);
  return mesh;
}

std::shared_ptr<Mesh> makeHeightfield(int columns, float spacing, std::span<const float> heights) {
  // The column count is tested first, so the remainder never divides by zero.
  if (columns < 2 || spacing <= 0.f || heights.size() % static_cast<std::size_t>(columns) != 0 ||
      heights.size() < 2 * static_cast<std::size_t>(columns))
    throw std::invalid_argument(
        "a heightfield needs whole rows of `columns` heights, at least 2 x 2, spacing > 0");
  const auto cols = static_cast<std::size_t>(columns);
  const std::size_t rows = heights.size() / cols;
  std::vector<glm::vec3> v;
  std::vector<glm::vec2> uv;
  std::vector<std::uint32_t> tris;
  v.reserve(heights.size());
  uv.reserve(heights.size());
  tris.reserve((cols - 1) * (rows - 1) * 6);
  for (std::size_t j = 0; j < rows; ++j)
    for (std::size_t i = 0; i < cols; ++i) {
      // The grid starts at the local origin and runs to +x and +z, row after row, rather than
      // lying centred on it.
      const float x = static_cast<float>(i) * spacing, z = static_cast<float>(j) * spacing;
      v.push_back({x, heights[j * cols + i], z});
      uv.push_back({x * 0.1f, z * 0.1f});
    }
  for (std::size_t j = 0; j + 1 < rows; ++j)
    for (std::size_t i = 0; i + 1 < cols; ++i) {
      const auto p = static_cast<std::uint32_t>(j * cols + i);
      const auto s = static_cast<std::uint32_t>(cols);
      // Stepping to the far corner before p + 1 makes both triangles face up: (1,0,1) x (1,0,0) is
      // +y. The cell is split from p to p + s + 1, so heights read between the points match the
      // mesh only if they use that diagonal.
      tris.insert(tris.end(), {p, p + s + 1, p + 1, p, p + s, p + s + 1});
    }
  auto mesh = std::make_shared<Mesh>("Terreno");
  mesh->setVertices(v);
  mesh->setUv(uv);
  mesh->setTriangles(tris);
  // The normals are summed from the triangles, so this must follow setTriangles().
  mesh->recalculateNormals();
  return mesh;
}

// Splits each triangle into four at the middles of its edges, once per level, without changing the
// shape: 12 triangles become 48, then 192. Zero or fewer levels leave the mesh alone.
void subdivideMesh(Mesh& mesh, int levels) {
  for (int level = 0; level < levels; ++level) {
    std::vector<glm::vec3> v = mesh.vertices();
    std::vector<glm::vec3> n = mesh.normals();
    std::vector<glm::vec2> uv = mesh.uv();
    const std::vector<std::uint32_t>& old = mesh.triangles();
    std::vector<std::uint32_t> tris;
    tris.reserve(old.size() * 4);
    std::unordered_map<std::uint64_t, std::uint32_t> midpoints;
    auto mid = [&](std::uint32_t a, std::uint32_t b) {
      // The smaller index goes in the high half, so edge 5-2 of one triangle and 2-5 of its
      // neighbour give the same key and share one midpoint.
      const std::uint64_t key = (static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
      auto [it, added] = midpoints.try_emplace(key, static_cast<std::uint32_t>(v.size()));
      if (added) {
        v.push_back(0.5f * (v[a] + v[b]));
        if (!n.empty()) {
          const glm::vec3 sum = n[a] + n[b];
          // Opposite normals add up to zero, which cannot be normalised; the first end's is kept.
          n.push_back(glm::dot(sum, sum) > 0.f ? glm::normalize(sum) : n[a]);
        }
        if (!uv.empty()) uv.push_back(0.5f * (uv[a] + uv[b]));
      }
      return it->second;
    };
    for (std::size_t t = 0; t + 2 < old.size(); t += 3) {
      const std::uint32_t a = old[t], b = old[t + 1], c = old[t + 2];
      const std::uint32_t ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
      // Three corner triangles and the middle one, all wound like the one they replace.
      tris.insert(tris.end(), {a, ab, ca, ab, b, bc, ca, bc, c, ab, bc, ca});
    }
    // The new indexes reach past the old vertex count, so the vertices must be in place before
    // setTriangles() checks them. `old` refers to the mesh's own list, which is replaced last.
    mesh.setVertices(v);
    if (!n.empty()) mesh.setNormals(n);
    if (!uv.empty()) mesh.setUv(uv);
    mesh.setTriangles(tris);
  }
}

std::shared_ptr<Mesh> makeCylinder(float radius, float length, int segments, int axis) {
  Builder b;
  const float h = 0.5f * length;
  // The outline's first edge lies on the axis and sweeps no area, so its triangles drop out; the
  // other three make the two ends and the side.
  lathe(b, {{-h, 0.f}, {h, 0.f}, {h, radius}, {-h, radius}}, segments);
  // The lathe turns about x; swing the axis where it was asked for.
  if (axis == 1 || axis == 2)
    for (std::size_t i = 0; i < b.v.size(); ++i) {
      // Passing the coordinates round in a cycle is a rotation, not a mirroring, so the winding
      // stays right. For axis 1 the point (1,0,0) goes to (0,1,0), for axis 2 to (0,0,1); other
      // values leave the cylinder along x.
      auto swing = [axis](const glm::vec3& p) {
        return axis == 1 ? glm::vec3(p.z, p.x, p.y) : glm::vec3(p.y, p.z, p.x);
      };
      b.v[i] = swing(b.v[i]);
      b.n[i] = swing(b.n[i]);
    }
  return b.finish("Cilindro");
}

std::shared_ptr<Mesh> makeExtrusion(std::span<const glm::vec2> profile, std::span<const glm::vec3> path) {
  return sweep(profile, profile, path, "Extrusao");
}

std::shared_ptr<Mesh> makeLoft(std::span<const glm::vec2> from, std::span<const glm::vec2> to,
                               std::span<const glm::vec3> path) {
  return sweep(from, to, path, "Loft");
}

WheelMeshes makeWheel(float radius, float width, float rimRadius, int segments) {
  segments = std::max(segments, 8);
  // The axle runs along x. The rim is held to 95% of the radius, below the tread ring at 96%: a
  // rim of 0.4 in a wheel of 0.4 becomes 0.38.
  const float w = 0.5f * width, r = radius, rr = std::min(rimRadius, 0.95f * radius);
  WheelMeshes out;
  {
    Builder b;
    // Sidewalls bulging out to rounded shoulders, the tread ring across.
    const float tread = r - 0.04f * r;
    lathe(b,
          {{-w, rr},
           {w, rr},
           {1.08f * w, rr + 0.5f * (tread - rr)},
           {w, tread - 0.03f * r},
           {0.85f * w, tread},
           {-0.85f * w, tread},
           {-w, tread - 0.03f * r},
           {-1.08f * w, rr + 0.5f * (tread - rr)}},
          segments);
    // Tread blocks standing out of the ring.
    const int blocks = segments;
    const float arc = kTau * tread / static_cast<float>(blocks);
    for (int i = 0; i < blocks; ++i) {
      const float angle = kTau * static_cast<float>(i) / static_cast<float>(blocks);
      // Blocks take turns on either side of the middle, covering -0.8 w to 0 and 0 to 0.8 w,
      // inside the ring's flat part of 0.85 w. An odd count puts two on the same side where the
      // circle closes.
      const float side = (i % 2 == 0) ? -0.4f * w : 0.4f * w;
      // Each block reaches from 0.94 r to 1.02 r, its foot below the tread radius of 0.96 r, and
      // fills 55% of its share of the circle.
      addBox(b, {0.8f * w, 0.08f * r, 0.55f * arc}, {side, tread + 0.02f * r, 0.f}, angle);
    }
    out.tyre = b.finish("Pneu");
  }
  {
    Builder b;
    // The barrel with its lip, then the dished disc that carries the hub.
    lathe(
        b,
        {{-0.95f * w, 0.9f * rr}, {0.95f * w, 0.9f * rr}, {0.95f * w, 1.02f * rr}, {-0.95f * w, 1.02f * rr}},
        segments);
    lathe(b,
          {{0.35f * w, 0.2f * rr}, {0.55f * w, 0.2f * rr}, {0.25f * w, 0.92f * rr}, {0.05f * w, 0.92f * rr}},
          segments);
    out.rim = b.finish("Aro");
  }
  {
    Builder b;
    // Starts and ends on the axis, so the closing edge sweeps nothing. The points run clockwise,
    // which lathe() puts right.
    lathe(b, {{0.5f * w, 0.f}, {0.5f * w, 0.22f * rr}, {0.8f * w, 0.16f * rr}, {0.95f * w, 0.f}}, segments);
    for (int i = 0; i < 8; ++i) {
      const float a = kTau * static_cast<float>(i) / 8.f;
      const glm::vec3 at(0.6f * w, 0.32f * rr * std::cos(a), 0.32f * rr * std::sin(a));
      // The offset is added after the turn, so each six-sided stub turns about its own centre
      // line. Its foot, at 0.6 w - 0.1 w = 0.5 w, meets the disc's outer face, which at 0.32 rr
      // has come down to 0.55 w - 0.3 w * 0.12 / 0.72 = 0.5 w.
      lathe(b, {{-0.1f * w, 0.f}, {0.1f * w, 0.f}, {0.1f * w, 0.04f * rr}, {-0.1f * w, 0.04f * rr}}, 6, at);
    }
    out.hub = b.finish("Cubo");
  }
  return out;
}

}  // namespace boleia
