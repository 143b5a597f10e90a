/*
 * Drops bodies of different shapes onto floors and checks where they settle, how they bounce and
 * slide, and what the debug lists hold. The fixture adds a triangle mesh floor and a cube mesh to
 * the helpers of its base class. Each test builds its objects, steps the world for a fixed number
 * of frames and then reads positions or lists, so the limits depend on those step counts.
 */
#include <gtest/gtest.h>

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
    // This index order makes both faces point up: for 0, 2, 1 the cross product of the edges to
    // corners 2 and 1 is (0, 400, 0).
    const std::uint32_t tris[] = {0, 2, 1, 0, 3, 2};
    m->setTriangles(tris);
    object("Chao").addComponent<MeshCollider>().mesh = m;
  }
  static std::shared_ptr<Mesh> cube() {
    auto m = std::make_shared<Mesh>("cubo");
    std::vector<glm::vec3> v;
    // Bits 0, 1 and 2 of i pick the sign of x, y and z, so i = 5 gives (0.5, -0.5, 0.5). No
    // triangles are set; the mesh is used with convex on, where the corners describe the hull.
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
  // Lays the capsule on its side, so its centre should rest one radius, 0.3, above the floor and
  // not half its height.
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
  // Each height is the distance from centre to underside: half of 2 for the standing capsule, and
  // 1 * 0.5 / 2 = 0.25 for the scaled box, which shows that the scale reaches the collider.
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
  // A fully bouncy floor must not lift the dead ball. Averaging the two values would give 0.5 and
  // a rebound of about 0.25 * 2.5 m, to a height near 1.1, over the 0.7 allowed below.
  engine->findObject("Chao")->getComponent<BoxCollider>()->bounciness = 1.f;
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
    // Centres touch down at 0.5, so below 0.6 means the ball has landed. Tops are recorded from
    // then on; otherwise the starting height of 3 would pass for a bounce.
    bounceHit |= yb < 0.6f;
    deadHit |= yd < 0.6f;
    if (bounceHit) bounceTop = std::max(bounceTop, yb);
    if (deadHit) deadTop = std::max(deadTop, yd);
  }
  EXPECT_GT(bounceTop, 1.5f);
  EXPECT_LT(deadTop, 0.7f);
  // Both boxes start at z = 0 with the same speed, so the distances can be compared directly.
  EXPECT_GT(slippery.transform().position().z, 3 * grippy.transform().position().z);
}

TEST_F(Shapes, DebugDrawingListsShapesAndContactsWhenOn) {
  floor();
  box("Caixa", {0, 0.5f, 0});
  zone("Zona", {5, 0, 0}, glm::vec3(2.f));
  steps(2);
  EXPECT_TRUE(world->debugShapes().empty());
  world->setDebugDraw(true);
  steps(1);
  // Floor, box and zone. A step lies between switching on and reading, so that the world can fill
  // the lists.
  ASSERT_EQ(world->debugShapes().size(), 3u);
  int triggers = 0;
  for (const DebugShape& s : world->debugShapes()) triggers += s.trigger;
  EXPECT_EQ(triggers, 1);
  EXPECT_FALSE(world->debugContacts().empty());
  EXPECT_NEAR(world->debugContacts().front().point.y, 0.f, 0.05f);
}

}  // namespace
}  // namespace boleia::test
