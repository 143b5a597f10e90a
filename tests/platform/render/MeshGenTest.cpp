#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/render/Mesh.hpp"
#include "platform/render/MeshGen.hpp"
#include "platform/render/ProceduralMesh.hpp"

namespace boleia {
namespace {

// Sound geometry: finite, unit normals that agree with each triangle's
// winding, and (for closed shapes) a positive enclosed volume, which only
// holds when the faces are wound outward.
void expectSound(const Mesh& m, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_GT(m.triangles().size(), 0u);
  ASSERT_EQ(m.normals().size(), m.vertexCount());
  ASSERT_EQ(m.uv().size(), m.vertexCount());
  for (std::size_t i = 0; i < m.vertexCount(); ++i) {
    const glm::vec3& p = m.vertices()[i];
    const glm::vec3& n = m.normals()[i];
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "vertex " << i;
    ASSERT_TRUE(std::isfinite(m.uv()[i].x) && std::isfinite(m.uv()[i].y)) << "uv " << i;
    ASSERT_NEAR(glm::length(n), 1.f, 1e-4f) << "normal " << i;
  }
  double volume = 0.0;
  const auto& t = m.triangles();
  for (std::size_t k = 0; k < t.size(); k += 3) {
    const glm::vec3 &a = m.vertices()[t[k]], &b = m.vertices()[t[k + 1]], &c = m.vertices()[t[k + 2]];
    const glm::vec3 face = glm::cross(b - a, c - a);
    ASSERT_GT(glm::length(face), 0.f) << "degenerate triangle " << k / 3;
    for (int j = 0; j < 3; ++j)
      ASSERT_GT(glm::dot(face, m.normals()[t[k + j]]), 0.f) << "normal against winding, triangle " << k / 3;
    volume += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  EXPECT_GT(volume, 0.0) << "faces wound inward";
}

void expectBounds(const Mesh& m, const glm::vec3& min, const glm::vec3& max, float tol = 1e-4f) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(m.bounds().min[i], min[i], tol) << "min " << i;
    EXPECT_NEAR(m.bounds().max[i], max[i], tol) << "max " << i;
  }
}

TEST(MeshGen, BoxAndCylinderHaveTheirCountsBoundsAndOutwardFaces) {
  auto box = makeBox({2.f, 1.f, 4.f});
  expectSound(*box, "box");
  EXPECT_EQ(box->vertexCount(), 24u);
  EXPECT_EQ(box->triangles().size(), 36u);
  expectBounds(*box, {-1, -0.5f, -2}, {1, 0.5f, 2});

  // A cylinder's volume tells whether the winding and the radius are right.
  const struct {
    int axis;
    glm::vec3 max;
  } axes[] = {{0, {1.5f, 0.5f, 0.5f}}, {1, {0.5f, 1.5f, 0.5f}}, {2, {0.5f, 0.5f, 1.5f}}};
  for (const auto& c : axes) {
    auto cyl = makeCylinder(0.5f, 3.f, 12, c.axis);
    expectSound(*cyl, "cylinder axis " + std::to_string(c.axis));
    // Two caps of 12 triangles, 12 side quads.
    EXPECT_EQ(cyl->triangles().size() / 3, 12u * 2 + 12u * 2);
    expectBounds(*cyl, -c.max, c.max, 1e-3f);
  }
  // Fewer than three segments is clamped, never a broken mesh.
  expectSound(*makeCylinder(1.f, 1.f, 1, 1), "clamped cylinder");
}

TEST(MeshGen, ExtrusionAndLoftFollowThePathEitherWinding) {
  const std::vector<glm::vec2> square = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  const std::vector<glm::vec2> clockwise(square.rbegin(), square.rend());
  const std::vector<glm::vec3> bent = {{0, 0, 0}, {0, 0, 4}, {3, 0, 7}};
  for (const auto* outline : {&square, &clockwise}) {
    auto straight = makeExtrusion(*outline, std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 5}});
    expectSound(*straight, "straight extrusion");
    // Four side quads and two caps of four triangles.
    EXPECT_EQ(straight->triangles().size() / 3, 4u * 2 + 2u * 4);
    expectBounds(*straight, {-1, -1, 0}, {1, 1, 5});
    expectSound(*makeExtrusion(*outline, bent), "bent extrusion");
  }
  // Along x the outline stands in the z-y plane: a side view extruded across.
  auto across = makeExtrusion(square, std::vector<glm::vec3>{{-2, 0, 0}, {2, 0, 0}});
  expectBounds(*across, {-2, -1, -1}, {2, 1, 1});
  // Straight up works too (the frame swaps its reference).
  expectSound(*makeExtrusion(square, std::vector<glm::vec3>{{0, 0, 0}, {0, 3, 0}}), "vertical extrusion");

  const std::vector<glm::vec2> small = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  auto loft = makeLoft(square, small, std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 2}});
  expectSound(*loft, "loft");
  expectBounds(*loft, {-1, -1, 0}, {1, 1, 2});

  EXPECT_THROW(makeLoft(square, std::vector<glm::vec2>{{0, 0}, {1, 0}, {0, 1}}, bent), std::invalid_argument);
  EXPECT_THROW(makeExtrusion(square, std::vector<glm::vec3>{{0, 0, 0}}), std::invalid_argument);
  EXPECT_THROW(makeExtrusion(square, std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 0}}), std::invalid_argument);
}

TEST(MeshGen, BoxesMakeOneMeshOfSeveralBoxes) {
  // Two boxes side by side and one stood on them: three closed boxes.
  const std::vector<glm::vec3> placed = {{-1, 0.5f, 0}, {2, 1, 2},    {1, 0.5f, 0},
                                         {2, 1, 2},     {0, 1.5f, 0}, {1, 1, 1}};
  auto boxes = makeBoxes(placed);
  expectSound(*boxes, "boxes");
  EXPECT_EQ(boxes->vertexCount(), 3u * 24u);
  expectBounds(*boxes, {-2, 0, -1}, {2, 2, 1});
  // Uvs in metres: the 2 m wide faces run to 2.
  float most = 0.f;
  for (const glm::vec2& t : boxes->uv()) most = std::max(most, t.x);
  EXPECT_FLOAT_EQ(most, 2.f);
  // A flat box is left out; nothing but flat ones, or a size missing, is refused.
  EXPECT_EQ(makeBoxes(std::vector<glm::vec3>{{0, 0, 0}, {1, 1, 1}, {5, 0, 0}, {1, 0, 1}})->vertexCount(),
            24u);
  EXPECT_THROW(makeBoxes(std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 1}}), std::invalid_argument);
  EXPECT_THROW(makeBoxes(std::vector<glm::vec3>{{0, 0, 0}}), std::invalid_argument);
}

TEST(MeshGen, WheelPartsFitInsideTheTyre) {
  const WheelMeshes w = makeWheel(0.5f, 0.3f, 0.3f, 24);
  for (const auto& [name, mesh] : {std::pair{"tyre", w.tyre}, {"rim", w.rim}, {"hub", w.hub}}) {
    ASSERT_TRUE(mesh) << name;
    expectSound(*mesh, name);
  }
  // The tread blocks stand a little proud of the tread radius, no more.
  EXPECT_NEAR(w.tyre->bounds().max.y, 0.5f, 0.03f);
  EXPECT_GT(w.tyre->bounds().max.y, 0.49f);
  EXPECT_LT(w.tyre->bounds().max.x, 0.2f);
  // Rim inside the tyre's inner edge; hub inside the rim, on the outer side.
  EXPECT_LT(w.rim->bounds().max.y, 0.31f);
  EXPECT_LT(w.hub->bounds().max.y, 0.5f * 0.3f);
  EXPECT_GT(w.hub->bounds().min.x, 0.f);
}

// Ground: one vertex per sample at its height, every triangle facing up
// (its winding and its normals), cut along the same diagonal as the
// physics; a grid with a ragged last row is refused.
TEST(MeshGen, HeightfieldFacesUpThroughItsSamples) {
  const std::vector<float> heights = {0.f, 1.f, 3.f, 0.5f, 2.f, 4.f};
  const auto m = makeHeightfield(3, 10.f, heights);
  ASSERT_EQ(m->vertexCount(), 6u);
  ASSERT_EQ(m->triangles().size(), 2u * 2u * 3u);
  EXPECT_EQ(m->vertices()[4], glm::vec3(10, 2, 10));
  EXPECT_EQ(m->vertices()[2], glm::vec3(20, 3, 0));
  const auto& t = m->triangles();
  for (std::size_t k = 0; k < t.size(); k += 3) {
    const glm::vec3 &a = m->vertices()[t[k]], &b = m->vertices()[t[k + 1]], &c = m->vertices()[t[k + 2]];
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.f) << "triangle " << k / 3 << " faces down";
  }
  for (const glm::vec3& n : m->normals()) EXPECT_GT(n.y, 0.5f);
  // The first square's triangles share the edge from sample 0 to sample 4.
  EXPECT_EQ(t[0], 0u);
  EXPECT_EQ(t[1], 4u);
  EXPECT_EQ(t[3], 0u);
  EXPECT_EQ(t[5], 4u);
  const std::vector<float> ragged = {0.f, 1.f, 2.f, 3.f, 4.f};
  EXPECT_THROW(makeHeightfield(3, 10.f, ragged), std::invalid_argument);
  EXPECT_THROW(makeHeightfield(3, 0.f, heights), std::invalid_argument);
}

TEST(ProceduralMesh, BuildsEveryGeneratorAndRejectsUnknownOnes) {
  const std::vector<std::function<void(ProceduralMesh&)>> setups = {
      [](ProceduralMesh& p) {
        p.generator = "box", p.size = {1, 2, 3};
      },
      [](ProceduralMesh& p) { p.generator = "cylinder", p.axis = "z"; },
      [](ProceduralMesh& p) {
        p.generator = "extrusion", p.profile = {{0, 0}, {1, 0}, {0, 1}}, p.path = {{0, 0, 0}, {1, 0, 0}};
      },
      [](ProceduralMesh& p) {
        p.generator = "loft", p.profile = {{0, 0}, {1, 0}, {0, 1}}, p.profileEnd = {{0, 0}, {2, 0}, {0, 2}},
        p.path = {{0, 0, 0}, {0, 0, 1}};
      },
      [](ProceduralMesh& p) {
        p.generator = "boxes", p.boxes = {{0, 0, 0}, {1, 1, 1}, {0, 1, 0}, {0.5f, 1, 0.5f}};
      },
      [](ProceduralMesh& p) { p.generator = "tyre"; },
      [](ProceduralMesh& p) { p.generator = "rim"; },
      [](ProceduralMesh& p) { p.generator = "hub"; },
      [](ProceduralMesh& p) {
        p.generator = "heightfield", p.columns = 2, p.spacing = 5.f, p.heights = {1, 2, 2, 4};
      },
  };
  std::vector<std::string> keys;
  for (const auto& setup : setups) {
    ProceduralMesh p;
    setup(p);
    expectSound(*p.build(), p.generator);
    for (const std::string& k : keys) EXPECT_NE(k, p.recipeKey());
    keys.push_back(p.recipeKey());
  }
  ProceduralMesh wide;
  wide.size = {2, 1, 1};
  ProceduralMesh narrow;
  EXPECT_NE(wide.recipeKey(), narrow.recipeKey());

  ProceduralMesh bad;
  bad.generator = "sphere";
  EXPECT_THROW(bad.build(), std::invalid_argument);
  bad.generator = "cylinder";
  bad.axis = "w";
  EXPECT_THROW(bad.build(), std::invalid_argument);
}

}  // namespace
}  // namespace boleia
