#include <gtest/gtest.h>

#include "PhysicsFixture.hpp"
#include "platform/physics/CharacterMover.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace boleia::test {
namespace {

class Mover : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    floor(0.f, 5.f);  // a 10 m square floor: the ledge is at x = 5
    walker = &object("Pedestre", {0, 0.05f, 0}).addComponent<CharacterMover>();
  }
  // One frame of walking at `speed` along `dir` with gravity's pull.
  void walk(glm::vec3 dir, float speed, int frames) {
    for (int i = 0; i < frames; ++i) {
      walker->move(dir * speed * 0.02f + glm::vec3(0, -0.2f, 0));
      steps(1);
    }
  }
  glm::vec3 at() const { return walker->transform().position(); }
  CharacterMover* walker = nullptr;
};

TEST_F(Mover, StandsOnTheFloor) {
  walk({0, 0, 0}, 0, 20);
  EXPECT_TRUE(walker->isGrounded());
  EXPECT_NEAR(at().y, 0.f, walker->skinWidth * 2);
  EXPECT_TRUE(walker->collisionFlags() & kCollidedBelow);
}

TEST_F(Mover, SlidesAlongAWall) {
  // A wall along Z at x = 2; walking diagonally into it slides along it.
  object("Parede", {2.5f, 1.5f, 0}).addComponent<BoxCollider>().size = {1, 3, 10};
  walk(glm::normalize(glm::vec3(1, 0, 1)), 3.f, 50);
  EXPECT_LT(at().x, 2.f - walker->radius + 0.01f);
  EXPECT_GT(at().x, 1.4f);
  EXPECT_GT(at().z, 1.8f);  // kept moving along the wall
  EXPECT_TRUE(walker->collisionFlags() & kCollidedSides);
  EXPECT_TRUE(walker->isGrounded());
}

TEST_F(Mover, ClimbsAStepOfThirtyCentimetres) {
  object("Degrau", {0, 0.15f, 3.f}).addComponent<BoxCollider>().size = {4, 0.3f, 2};
  walk({0, 0, 1}, 2.f, 100);
  EXPECT_GT(at().z, 3.f);
  EXPECT_NEAR(at().y, 0.3f, 0.05f);
  EXPECT_TRUE(walker->isGrounded());
}

TEST_F(Mover, DoesNotClimbAHigherStepAndFallsOffALedge) {
  object("Muro", {0, 0.3f, 3.f}).addComponent<BoxCollider>().size = {4, 0.6f, 2};
  walk({0, 0, 1}, 2.f, 60);
  EXPECT_LT(at().z, 2.f);
  EXPECT_LT(at().y, 0.05f);
  // Off the edge at x = 5: no ground, it falls with the pull given.
  walk({1, 0, 0}, 3.f, 150);
  EXPECT_GT(at().x, 5.f);
  EXPECT_LT(at().y, -1.f);
  EXPECT_FALSE(walker->isGrounded());
  EXPECT_NEAR(walker->velocity().y, -0.2f / 0.02f, 0.01f);
}

}  // namespace
}  // namespace boleia::test
