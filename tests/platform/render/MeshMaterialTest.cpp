#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Texture.hpp"

namespace boleia {
namespace {

// The tolerance of 1e-5 is absolute and applies to each axis by itself, so a failure tells which
// axis is off, with `what` naming the vector.
void expectVec(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// A unit quad in the ground plane, wound to face up.
Mesh quad() {
  // Vertices go in before triangles because setTriangles refuses an index with no vertex behind
  // it. The winding gives (0,0,1) x (1,0,1) = (0,1,0), which is up.
  Mesh m("quad");
  const std::vector<glm::vec3> v = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
  const std::vector<std::uint32_t> t = {0, 1, 2, 0, 2, 3};
  m.setVertices(v);
  m.setTriangles(t);
  return m;
}

TEST(Mesh, QuadNormalsFaceUpAndBoundsFollowRecalculation) {
  Mesh m = quad();
  m.recalculateNormals();
  ASSERT_EQ(m.normals().size(), 4u);
  for (const glm::vec3& n : m.normals()) expectVec(n, {0, 1, 0}, "quad normal");
  expectVec(m.bounds().min, {0, 0, 0}, "min");
  expectVec(m.bounds().max, {1, 0, 1}, "max");

  // A dent: bounds stay as they were until recalculated.
  const auto before = m.revision();
  // Vertex 2 moves from (1, 0, 1) to (1.5, -0.5, 1). Asking for editable vertices is enough to
  // raise the revision.
  m.editVertices()[2] = {1.5f, -0.5f, 1};
  EXPECT_GT(m.revision(), before);
  expectVec(m.bounds().max, {1, 0, 1}, "stale max");
  m.recalculateBounds();
  // The other three vertices still lie at y = 0, so the box spans y from -0.5 to 0 and its center
  // sits at -0.25.
  expectVec(m.bounds().min, {0, -0.5f, 0}, "new min");
  expectVec(m.bounds().max, {1.5f, 0, 1}, "new max");
  expectVec(m.bounds().center(), {0.75f, -0.25f, 0.5f}, "center");
}

// What the renderer is told to upload again: the blocks holding the
// vertices marked (next blocks merged into one run), everything after a
// whole change, nothing twice; a new vertex count is a new layout.
TEST(Mesh, ChangedVerticesComeInBlockRunsAndAreTakenOnce) {
  constexpr std::uint32_t B = Mesh::kChangeBlock;
  Mesh m;
  m.setVertices(std::vector<glm::vec3>(B * 5 + 10));
  std::vector<Mesh::VertexSpan> runs;
  m.takeChangedVertices(runs);
  ASSERT_EQ(runs.size(), 1u);  // all of it: it is new
  EXPECT_EQ(runs[0].to, B * 5 + 10);
  m.takeChangedVertices(runs);
  EXPECT_TRUE(runs.empty());

  const auto layout = m.layoutRevision();
  const auto revision = m.revision();
  const std::vector<std::uint32_t> moved = {3, B + 1, B * 5 + 9, B * 5 + 10 /* past the end */};
  m.markVerticesChanged(moved);
  EXPECT_GT(m.revision(), revision);
  EXPECT_EQ(m.layoutRevision(), layout);
  m.takeChangedVertices(runs);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].from, 0u);
  EXPECT_EQ(runs[0].to, 2 * B);
  EXPECT_EQ(runs[1].from, 5 * B);
  EXPECT_EQ(runs[1].to, 5 * B + 10);

  m.editVertices();
  m.takeChangedVertices(runs);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].from, 0u);

  m.setVertices(std::vector<glm::vec3>(B + 1));
  EXPECT_GT(m.layoutRevision(), layout);
}

TEST(Mesh, NormalsWeighFacesByTheirArea) {
  // Vertex 0 is shared by a large floor triangle (area 8, facing up) and a
  // small wall triangle (area 0.5, facing +z); vertex 5 is in no triangle.
  Mesh m;
  const std::vector<glm::vec3> v = {{0, 0, 0}, {0, 0, 4}, {4, 0, 0}, {1, 0, 0}, {0, 1, 0}, {9, 9, 9}};
  const std::vector<std::uint32_t> t = {0, 1, 2, 0, 3, 4};
  m.setVertices(v);
  m.setTriangles(t);
  m.recalculateNormals();
  // A cross product is twice the triangle's area long: the floor adds (0, 16, 0) and the wall (0,
  // 0, 1). Averaging unit normals instead would give a tilt of 45 degrees.
  expectVec(m.normals()[0], glm::normalize(glm::vec3(0, 16, 1)), "shared vertex");
  expectVec(m.normals()[1], {0, 1, 0}, "floor vertex");
  expectVec(m.normals()[4], {0, 0, 1}, "wall vertex");
  // A vertex without faces keeps a zero sum; normalizing it would divide by zero and give NaN.
  expectVec(m.normals()[5], {0, 0, 0}, "loose vertex");
}

TEST(Mesh, BadAttributesAreRefused) {
  Mesh m = quad();
  // The quad has vertices 0 to 3, so index 4 is the first one out of range.
  const std::vector<std::uint32_t> pastEnd = {0, 1, 4};
  const std::vector<std::uint32_t> notTriangles = {0, 1};
  const std::vector<glm::vec3> threeNormals(3, glm::vec3(0, 1, 0));
  EXPECT_THROW(m.setTriangles(pastEnd), std::invalid_argument);
  EXPECT_THROW(m.setTriangles(notTriangles), std::invalid_argument);
  EXPECT_THROW(m.setNormals(threeNormals), std::invalid_argument);
  EXPECT_EQ(m.triangles().size(), 6u);  // unchanged
}

TEST(MeshRenderer, OwnMeshIsACopyMadeOnceSoTheSharedMeshStaysUndented) {
  Engine e;
  e.createScene("t");
  auto shared = std::make_shared<Mesh>(quad());
  auto& a = e.createObject("Cabine").addComponent<MeshRenderer>();
  auto& b = e.createObject("Cabine2").addComponent<MeshRenderer>();
  a.mesh = shared;
  b.mesh = shared;

  // The copy takes the place of a.mesh, which is why a second call returns the same pointer and b
  // keeps seeing the shared mesh.
  Mesh* own = a.ownMesh();
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(a.ownMesh(), own);  // once
  own->editVertices()[0] = {0, 2, 0};
  EXPECT_EQ(shared->vertices()[0], glm::vec3(0, 0, 0));
  EXPECT_EQ(b.mesh->vertices()[0], glm::vec3(0, 0, 0));

  a.mesh = shared;  // a new mesh from the scene: a new copy
  EXPECT_NE(a.ownMesh(), shared.get());
  // Vertex 0 is back at the origin, not at y = 2: the new copy starts from the undented shared
  // mesh.
  EXPECT_EQ(a.mesh->vertices()[0], glm::vec3(0, 0, 0));
}

TEST(Material, ChangesShowOnEveryRendererSharingItAndACopyIsIndependent) {
  Engine e;
  e.createScene("t");
  auto paint = std::make_shared<Material>("Pintura");
  auto& a = e.createObject("Cabine").addComponent<MeshRenderer>();
  auto& b = e.createObject("Para-choque").addComponent<MeshRenderer>();
  a.materials = {paint};
  b.materials = {paint, std::make_shared<Material>("Vidro")};
  EXPECT_EQ(paint->color(), Color::white());

  const Color red{1, 0, 0, 0.5f};
  // material() without an index gives the first of the list, so b answers with the paint and not
  // with "Vidro".
  a.material()->setColor(red);
  EXPECT_EQ(b.material()->color(), red);

  auto skin = std::make_shared<Material>(*paint);  // a renderer's own copy
  skin->setMainTexture(std::make_shared<Texture>(2, 2, "skin"));
  skin->setColor(Color::white());
  EXPECT_EQ(paint->color(), red);
  EXPECT_EQ(paint->mainTexture(), nullptr);

  // Named properties with a default for a missing one; equal writes are no change.
  EXPECT_FALSE(paint->hasInt("_Efeito"));
  EXPECT_EQ(paint->getInt("_Efeito", -1), -1);
  paint->setInt("_Efeito", 1);
  paint->setFloat("_Brilho", 0.25f);
  // Taken after the first writes, so that the two repeated ones below are all that could move it.
  const auto revision = paint->revision();
  paint->setInt("_Efeito", 1);
  paint->setColor(red);
  EXPECT_EQ(paint->revision(), revision);
  EXPECT_TRUE(paint->hasInt("_Efeito"));
  // A name belongs to the kind it was set with: an int property is not found as a float.
  EXPECT_FALSE(paint->hasFloat("_Efeito"));
  EXPECT_EQ(paint->getInt("_Efeito"), 1);
  EXPECT_FLOAT_EQ(paint->getFloat("_Brilho"), 0.25f);
  EXPECT_FLOAT_EQ(paint->getFloat("_Nada", 2.f), 2.f);
}

TEST(Texture, PixelsAreAddressedFromTheTopLeftAndBadSizesRefused) {
  Texture t(3, 2, "espelho");
  t.setPixel(2, 1, {10, 20, 30, 255});
  EXPECT_EQ(t.pixel(2, 1), (Rgba8{10, 20, 30, 255}));
  // Four bytes per pixel, row after row: (1 * 3 + 2) * 4 = 20 is the red byte of pixel (2, 1), and
  // 21 the green one.
  EXPECT_EQ(t.pixels()[(1 * 3 + 2) * 4 + 1], 20);
  EXPECT_EQ(t.pixel(3, 0), Rgba8{});  // outside reads transparent
  // A 3 by 2 image needs 24 bytes.
  const std::vector<std::uint8_t> tooFew(8, 0);
  EXPECT_THROW(t.setPixels(tooFew), std::invalid_argument);
  EXPECT_THROW(Texture(Texture::kMaxSide + 1, 1), std::invalid_argument);
  EXPECT_THROW(t.resize(-1, 4), std::invalid_argument);
}

}  // namespace
}  // namespace boleia
