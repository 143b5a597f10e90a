/*
 * Drops bodies of different shapes and materials into a stepped world and compares where they end
 * up with heights worked out from their dimensions. Two helpers build the meshes for the triangle
 * floor and the convex hull. Other tests cover the debug lists and a heightfield, whose own height
 * function is the reference for rays and for a resting box. Each step is 0.02 s, so 200 steps are
 * 4 s of simulated time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "PhysicsFixture.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/Mesh.hpp"

namespace boleia::test {
namespace {

class Shapes : public PhysicsFixture {
 protected:
  // A 20 m square of two triangles at y = 0, as a static triangle mesh.
  void meshFloor() {
    auto m = std::make_shared<Mesh>("chao");
    const glm::vec3 v[] = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    m->setVertices(v);
    // Both triangles are wound so that their normals point up: for 0, 2, 1 the cross product of
    // the edges from vertex 0 is +Y. Keep that order when changing the vertices.
    const std::uint32_t tris[] = {0, 2, 1, 0, 3, 2};
    m->setTriangles(tris);
    object("Chao").addComponent<MeshCollider>().mesh = m;
  }
  // Corners only, with no triangles, since it serves as a convex hull. Bits 0, 1 and 2 of the
  // index choose the sign of x, y and z: i = 5 gives (0.5, -0.5, 0.5).
  static std::shared_ptr<Mesh> cube() {
    auto m = std::make_shared<Mesh>("cubo");
    std::vector<glm::vec3> v;
    for (int i = 0; i < 8; ++i)
      v.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    m->setVertices(v);
    return m;
  }
};

TEST_F(Shapes, EachShapeComesToRestOnATriangleMeshAtItsOwnHeight) {
  meshFloor();
  struct Case {
    const char* name;
    float restY;
  };
  GameObject& sphere = object("Esfera", {-6, 2, 0});
  sphere.addComponent<SphereCollider>().radius = 0.5f;
  GameObject& capsule = object("Capsula", {-3, 3, 0});
  auto& cap = capsule.addComponent<CapsuleCollider>();
  cap.height = 2.f;
  cap.radius = 0.3f;
  GameObject& lying = object("Deitada", {0, 3, 0});
  auto& lie = lying.addComponent<CapsuleCollider>();
  lie.height = 2.f;
  lie.radius = 0.3f;
  // Direction 0 lays the capsule along X, so it rests on its side at its radius, 0.3, and not at
  // half its height.
  lie.direction = 0;
  GameObject& hull = object("Casco", {3, 2, 0});
  auto& h = hull.addComponent<MeshCollider>();
  h.mesh = cube();
  h.convex = true;
  GameObject& scaled = object("Escalada", {6, 2, 0});
  scaled.transform().setLocalScale({1, 0.5f, 1});
  scaled.addComponent<BoxCollider>();
  for (GameObject* o : {&sphere, &capsule, &lying, &hull, &scaled}) o->addComponent<RigidBody>();
  // The capsule stands: it may not tip over.
  capsule.getComponent<RigidBody>()->constraints = kFreezeRotation;
  steps(200);
  // Expected heights are those of the centres: the standing capsule's 2 m include its caps, giving
  // 1, and the scaled box is 1 x 0.5 m tall, giving 0.25.
  const Case cases[] = {
      {"Esfera", 0.5f}, {"Capsula", 1.f}, {"Deitada", 0.3f}, {"Casco", 0.5f}, {"Escalada", 0.25f}};
  for (const Case& c : cases) {
    GameObject* o = engine->findObject(c.name);
    EXPECT_NEAR(o->transform().position().y, c.restY, 0.03f) << c.name;
  }
}

TEST_F(Shapes, BouncinessAndFrictionComeFromTheColliders) {
  floor();
  GameObject& bouncy = object("Bola", {0, 3, 0});
  bouncy.addComponent<SphereCollider>().bounciness = 0.9f;
  GameObject& dead = object("Pedra", {3, 3, 0});
  dead.addComponent<SphereCollider>().bounciness = 0.f;
  engine->findObject("Chao")->getComponent<BoxCollider>()->bounciness = 1.f;
  // The floor's collider was already built by floor(), so the change of bounciness is reported to
  // it.
  engine->findObject("Chao")->getComponent<BoxCollider>()->shapeChanged();
  GameObject& slippery = box("Gelo", {-3, 0.5f, 0});
  slippery.getComponent<BoxCollider>()->friction = 0.f;
  GameObject& grippy = box("Borracha", {-6, 0.5f, 0});
  grippy.getComponent<BoxCollider>()->friction = 1.f;
  for (GameObject* o : {&bouncy, &dead}) o->addComponent<RigidBody>();
  steps(1);
  slippery.getComponent<RigidBody>()->setVelocity({0, 0, 3});
  grippy.getComponent<RigidBody>()->setVelocity({0, 0, 3});
  float bounceTop = 0, deadTop = 0;
  bool bounceHit = false, deadHit = false;
  for (int i = 0; i < 120; ++i) {
    steps(1);
    const float yb = bouncy.transform().position().y, yd = dead.transform().position().y;
    // A resting ball's centre is at 0.5, so below 0.6 counts as having landed. Peaks are recorded
    // only from then on; otherwise the starting height of 3 would pass for a bounce.
    bounceHit |= yb < 0.6f;
    deadHit |= yd < 0.6f;
    if (bounceHit) bounceTop = std::max(bounceTop, yb);
    if (deadHit) deadTop = std::max(deadTop, yd);
  }
  EXPECT_GT(bounceTop, 1.5f);
  EXPECT_LT(deadTop, 0.7f);
  // Both boxes start at 3 m/s on the same floor, so only their own friction separates the
  // distances.
  EXPECT_GT(slippery.transform().position().z, 3 * grippy.transform().position().z);
}

TEST_F(Shapes, DebugDrawingListsShapesAndContactsWhenOn) {
  floor();
  box("Caixa", {0, 0.5f, 0});
  zone("Zona", {5, 0, 0}, glm::vec3(2.f));
  steps(2);
  EXPECT_TRUE(world->debugShapes().empty());
  world->setDebugDraw(true);
  // Turning drawing on fills nothing by itself here; a step runs before the lists are read. The
  // three shapes are the floor, the box and the zone.
  steps(1);
  ASSERT_EQ(world->debugShapes().size(), 3u);
  int triggers = 0;
  for (const DebugShape& s : world->debugShapes()) triggers += s.trigger;
  EXPECT_EQ(triggers, 1);
  EXPECT_FALSE(world->debugContacts().empty());
  EXPECT_NEAR(world->debugContacts().front().point.y, 0.f, 0.05f);
}

// Ground as a heightfield: 3 x 3 samples 10 m apart from (100, 0, 200),
// every height different. Rays down meet the ground where heightAt says (on
// both triangles of a square), a box comes to rest on it, and a grid that is
// no grid collides with nothing.
TEST_F(Shapes, AHeightfieldIsGroundAtItsHeightsFromItsCorner) {
  GameObject& ground = object("Terreno", {100, 0, 200});
  auto& field = ground.addComponent<HeightfieldCollider>();
  field.columns = 3;
  field.spacing = 10.f;
  // Rows run along Z and columns along X: (20, 0) is column 2 of row 0, the third value, 3, and
  // (10, 10) is the fifth, 2.
  field.heights = {0.f, 1.f, 3.f, 0.5f, 2.f, 4.f, 1.f, 2.5f, 6.f};
  ASSERT_TRUE(field.usable());
  EXPECT_EQ(field.rows(), 3);
  EXPECT_FLOAT_EQ(field.heightAt(10.f, 10.f), 2.f);
  EXPECT_FLOAT_EQ(field.heightAt(20.f, 0.f), 3.f);
  // Offsets from the corner, with the second number along Z. (7, 2) and (2, 7) lie on opposite
  // sides of the first square's x = z diagonal.
  const glm::vec2 probes[] = {{0.5f, 0.5f}, {7.f, 2.f},   {2.f, 7.f}, {15.f, 3.f},
                              {13.f, 18.f}, {19.f, 19.f}, {5.f, 15.f}};
  for (const glm::vec2& at : probes) {
    RaycastHit hit;
    ASSERT_TRUE(world->raycast({100.f + at.x, 50.f, 200.f + at.y}, {0, -1, 0}, 100.f, hit))
        << at.x << "," << at.y;
    EXPECT_NEAR(hit.point.y, field.heightAt(at.x, at.y), 1e-3f) << at.x << "," << at.y;
  }
  RaycastHit outside;
  // This point is 5 m before the corner on both axes. A field centred on its object would reach
  // it; one that starts there does not.
  EXPECT_FALSE(world->raycast({95.f, 50.f, 195.f}, {0, -1, 0}, 100.f, outside));
  GameObject& crate = box("Caixa", {110, 5, 210});
  // Without rotation the box's bottom stays level, so its height depends on the highest ground
  // touched and not on the slope.
  crate.getComponent<RigidBody>()->constraints = kFreezeRotation;
  steps(150);
  // It rests on the highest ground under it: a corner or the sample inside.
  float highest = 2.f;
  for (const glm::vec2 corner : {glm::vec2(9.5f, 9.5f), {10.5f, 9.5f}, {9.5f, 10.5f}, {10.5f, 10.5f}})
    highest = std::max(highest, field.heightAt(corner.x, corner.y));
  EXPECT_NEAR(crate.transform().position().y, highest + 0.5f, 0.06f);

  // Eight heights no longer fill rows of three columns, so the grid is unusable. The ray below
  // falls inside the old area and must now find nothing.
  field.heights.pop_back();
  EXPECT_FALSE(field.usable());
  field.shapeChanged();
  steps(1);
  RaycastHit none;
  EXPECT_FALSE(world->raycast({102.f, 50.f, 203.f}, {0, -1, 0}, 100.f, none));
}

}  // namespace
}  // namespace boleia::test
