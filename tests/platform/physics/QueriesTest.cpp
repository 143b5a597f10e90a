/*
 * Checks rays, swept spheres and overlap tests against a row of colliders on the +Z axis. The
 * fixture lays out the same scene for both tests, which change the reach, the layer mask and the
 * trigger flag and compare the names that come back. Distances follow from one-metre boxes centred
 * on their objects.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace boleia::test {
namespace {

class Queries : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    // Along +Z from the origin: a zone at 2, a box on layer 4 at 5, a box at 10.
    zone("Zona", {0, 0, 2}, {2, 2, 1});
    GameObject& a = object("Perto", {0, 0, 5});
    a.addComponent<BoxCollider>().layer = 4;
    object("Longe", {0, 0, 10}).addComponent<BoxCollider>();
  }
};

TEST_F(Queries, RaysHitTheNearestSolidWithinMaskAndDistance) {
  RaycastHit hit;
  ASSERT_TRUE(world->raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Perto");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
  ASSERT_TRUE(world->raycast({0, 0, 0}, {0, 0, 1}, 100, hit, kAllLayers & ~layerBit(4)));
  EXPECT_EQ(hit.gameObject()->name(), "Longe");
  // The last argument lets triggers count; without it the zone, though nearer, is passed over.
  ASSERT_TRUE(world->raycast({0, 0, 0}, {0, 0, 1}, 100, hit, kAllLayers, true));
  EXPECT_EQ(hit.gameObject()->name(), "Zona");
  // The near box's face is at 5 - 0.5 = 4.5, beyond a reach of 4.
  EXPECT_FALSE(world->raycast({0, 0, 0}, {0, 0, 1}, 4, hit));
  EXPECT_FALSE(world->raycast({0, 0, 0}, {0, 0, -1}, 100, hit));

  std::vector<RaycastHit> all;
  ASSERT_EQ(world->raycastAll({0, 0, 0}, {0, 0, 1}, 100, all, kAllLayers, true), 3);
  EXPECT_EQ(all[0].gameObject()->name(), "Zona");
  EXPECT_EQ(all[1].gameObject()->name(), "Perto");
  EXPECT_EQ(all[2].gameObject()->name(), "Longe");
}

TEST_F(Queries, SphereCastAndOverlaps) {
  RaycastHit hit;
  // Passing beside the boxes by 0.4 m: a ray misses, a sphere of 0.5 hits.
  EXPECT_FALSE(world->raycast({0.9f, 0, 0}, {0, 0, 1}, 100, hit));
  ASSERT_TRUE(world->sphereCast({0.9f, 0, 0}, 0.5f, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Perto");
  // A body in the way is passed over when only static colliders count.
  GameObject& crate = box("Caixote", {0.9f, 0, 3});
  // No step has run since the crate was made, so queries must see new colliders at once.
  ASSERT_TRUE(world->sphereCast({0.9f, 0, 0}, 0.5f, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.gameObject(), &crate);
  ASSERT_TRUE(world->sphereCast({0.9f, 0, 0}, 0.5f, {0, 0, 1}, 100, hit, kAllLayers, false, true));
  EXPECT_EQ(hit.gameObject()->name(), "Perto");
  engine->destroy(crate);
  engine->frame(0.02);

  std::vector<Collider*> found;
  // The sphere's centre is 2 m from both boxes' faces (5.5 and 9.5): 1.9 reaches neither, 2.2
  // both.
  EXPECT_EQ(world->overlapSphere({0, 0, 7.5f}, 1.9f, found), 0);
  EXPECT_EQ(world->overlapSphere({0, 0, 7.5f}, 2.2f, found), 2);
  EXPECT_EQ(world->overlapBox({0, 0, 2}, glm::vec3(0.5f), glm::quat(1, 0, 0, 0), found), 0);
  ASSERT_EQ(world->overlapBox({0, 0, 2}, glm::vec3(0.5f), glm::quat(1, 0, 0, 0), found, kAllLayers, true), 1);
  // The vector is reused, so found[0] being the zone also shows that old results are replaced, not
  // appended to.
  EXPECT_EQ(found[0]->gameObject().name(), "Zona");
  EXPECT_EQ(world->overlapSphere({0, 0, 7.5f}, 2.2f, found, layerBit(4)), 1);
}

}  // namespace
}  // namespace boleia::test
