/*
 * Sets up small scenes of boxes, runs them for a fixed number of steps and checks the resulting
 * poses, speeds and collision reports. A step stands for 0.02 s, so 50 steps are one second and
 * the expected distances follow from simple motion formulas. Settings and velocities go in through
 * the body or joint component, and results are read back from the transform or the body after
 * stepping. Each test gets a fresh fixture, so no bodies carry over between tests.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.hpp"
#include "platform/physics/Joints.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"

namespace boleia::test {
namespace {

using Bodies = PhysicsFixture;

// The box is 1 m high, so it rests with its centre at 0.5. It falls 2.5 m in about 0.7 s, and 150
// steps leave over two seconds to settle. Resting contact must not count as another enter.
TEST_F(Bodies, BoxFallsAndRestsOnTheFloorWithOneCollisionEnter) {
  floor();
  GameObject& b = box("Caixa", {0, 3, 0});
  auto& hooks = b.addComponent<HookRecorder>();
  steps(150);
  EXPECT_NEAR(b.transform().position().y, 0.5f, 0.03f);
  EXPECT_LT(glm::length(b.getComponent<RigidBody>()->velocity()), 0.05f);
  ASSERT_EQ(hooks.count('C'), 1);
  const Collision& c = hooks.collisions[0];
  EXPECT_EQ(c.gameObject->name(), "Chao");
  // The floor has a collider but no body, so there is none to report.
  EXPECT_EQ(c.rigidBody, nullptr);
  ASSERT_GE(c.contactCount, 1);
  // Normal from the floor towards the box; the box was falling at ~7 m/s.
  EXPECT_GT(c.contacts[0].normal.y, 0.9f);
  // This is the speed from before the impact, although the box has stopped by the time it is read.
  EXPECT_LT(c.relativeVelocity.y, -6.f);
  EXPECT_NEAR(c.contacts[0].point.y, 0.f, 0.1f);
}

TEST_F(Bodies, TeleportKeepsVelocityAndTransformsFollowTheSimulation) {
  GameObject& b = box("Caixa", {0, 0, 0});
  auto& rb = *b.getComponent<RigidBody>();
  rb.useGravity = false;
  steps(1);
  rb.setVelocity({2, 0, 0});
  steps(50);
  EXPECT_NEAR(b.transform().position().x, 2.f, 0.02f);
  // Writing the transform moves the body without touching its velocity: one more second at 2 m/s
  // takes x from 10 to 12.
  b.transform().setPosition({10, 5, 0});
  steps(50);
  EXPECT_NEAR(b.transform().position().x, 12.f, 0.02f);
  EXPECT_NEAR(b.transform().position().y, 5.f, 1e-4f);
  EXPECT_NEAR(rb.velocity().x, 2.f, 1e-3f);
  EXPECT_NEAR(rb.position().x, b.transform().position().x, 1e-5f);
}

TEST_F(Bodies, KinematicBodyHoldsItsPoseAgainstAHitAndMovesOnlyWhenMoved) {
  GameObject& wall = box("Parede", {0, 0, 0}, {1, 4, 4});
  auto& wallBody = *wall.getComponent<RigidBody>();
  wallBody.isKinematic = true;
  GameObject& ball = box("Bola", {-3, 0, 0}, glm::vec3(0.5f), 50.f);
  ball.getComponent<RigidBody>()->useGravity = false;
  steps(1);
  ball.getComponent<RigidBody>()->setVelocity({10, 0, 0});
  // The gap between the faces is 2.25 m, crossed in about 12 steps at 10 m/s, so the hit falls
  // well within these 30.
  steps(30);
  // Compared exactly, because even a tiny push from the 50 kg ball would be wrong.
  EXPECT_EQ(wall.transform().position(), glm::vec3(0.f));
  EXPECT_LT(ball.getComponent<RigidBody>()->velocity().x, 1.f);  // it bounced or stopped
  wallBody.movePosition({0, 1, 0});
  steps(1);
  EXPECT_NEAR(wall.transform().position().y, 1.f, 1e-5f);
  // Made dynamic, it falls.
  wallBody.setKinematic(false);
  // Free fall for 0.2 s is about 0.2 m, which takes the wall from 1 to roughly 0.8.
  steps(10);
  EXPECT_LT(wall.transform().position().y, 0.9f);
}

TEST_F(Bodies, FrozenAxesDoNotMoveAndClearingFreesThem) {
  GameObject& b = box("Caixa", {0, 5, 0});
  auto& rb = *b.getComponent<RigidBody>();
  rb.freezeAll();
  steps(20);
  EXPECT_EQ(b.transform().position(), glm::vec3(0, 5, 0));
  rb.constraints = kFreezePositionX | kFreezeRotation;
  rb.clearConstraints();
  // Only Y is frozen from here on: gravity cannot pull the box down, while 1 m/s carries it about
  // 0.2 m along X in ten steps.
  rb.constraints = kFreezePositionY;
  rb.setVelocity({1, 0, 0});
  steps(10);
  EXPECT_NEAR(b.transform().position().y, 5.f, 1e-5f);
  EXPECT_GT(b.transform().position().x, 0.1f);
}

TEST_F(Bodies, ForcesImpulsesAndPointVelocity) {
  GameObject& b = box("Caixa", {0, 0, 0}, glm::vec3(1.f), 2.f);
  auto& rb = *b.getComponent<RigidBody>();
  rb.useGravity = false;
  steps(1);
  rb.addForce({0, 0, 2}, ForceMode::Impulse);  // 2 N·s on 2 kg
  // An impulse shows in the velocity at once, before any step: 2 / 2 kg = 1 m/s. VelocityChange
  // then ignores the mass and adds a full 1.
  EXPECT_NEAR(rb.velocity().z, 1.f, 1e-5f);
  rb.addForce({0, 0, 1}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb.velocity().z, 2.f, 1e-5f);
  for (int i = 0; i < 50; ++i) {
    // A plain force lasts for one step, so it is applied again each time; every step adds 4 / 2 *
    // 0.02 = 0.04 m/s.
    rb.addForce({4, 0, 0});  // 2 m/s² for one second
    steps(1);
  }
  EXPECT_NEAR(rb.velocity().x, 2.f, 1e-3f);
  rb.setVelocity({0, 0, 0});
  rb.setAngularVelocity({0, 1, 0});
  const glm::vec3 p = b.transform().position() + glm::vec3(1, 0, 0);
  // With no linear velocity left, only the spin counts: (0, 1, 0) x (1, 0, 0) = (0, 0, -1).
  EXPECT_NEAR(rb.pointVelocity(p).z, -1.f, 1e-5f);
}

TEST_F(Bodies, HingeAndFixedJointsHoldBodies) {
  // A fixed joint to the world holds a box against gravity; a hinged door
  // swings about its post but its hinge point stays put.
  GameObject& held = box("Preso", {0, 5, 0});
  held.addComponent<FixedJoint>();
  GameObject& door = box("Porta", {5, 1, 0}, {2, 2, 0.1f});
  auto& hinge = door.addComponent<HingeJoint>();
  // The anchor is in the door's own space: its left edge, at x = 5 - 1 = 4 in the world, which is
  // the point checked below.
  hinge.anchor = {-1, 0, 0};
  hinge.axis = {0, 1, 0};
  door.getComponent<RigidBody>()->setAngularVelocity({0, 2, 0});
  steps(100);
  EXPECT_NEAR(held.transform().position().y, 5.f, 0.01f);
  const glm::vec3 hingePoint = door.transform().transformPoint({-1, 0, 0});
  EXPECT_NEAR(glm::distance(hingePoint, glm::vec3(4, 1, 0)), 0.f, 0.05f);
  EXPECT_GT(std::abs(door.transform().eulerAngles().y), 5.f);
  // Gone: the joint no longer holds.
  held.getComponent<FixedJoint>()->setEnabled(false);
  // Falling freely for 0.4 s takes the box down about 0.8 m, clearly below 4.5.
  steps(20);
  EXPECT_LT(held.transform().position().y, 4.5f);
}

TEST_F(Bodies, ConfigurableJointSpringPullsBackWithinItsLimit) {
  GameObject& b = box("Carga", {0, 0, 0});
  b.getComponent<RigidBody>()->useGravity = false;
  auto& j = b.addComponent<ConfigurableJoint>();
  // Only X is given room to move. The Y motion keeps its default, and the loop below requires that
  // it holds against the 3 m/s given along Y.
  j.xMotion = ConfigurableJoint::kLimited;
  j.linearLimit = 0.5f;
  j.linearSpring = 200.f;
  j.linearDamper = 5.f;
  j.angularXMotion = j.angularYMotion = j.angularZMotion = ConfigurableJoint::kLocked;
  steps(1);
  b.getComponent<RigidBody>()->setVelocity({3, 3, 0});
  float maxX = 0;
  for (int i = 0; i < 200; ++i) {
    steps(1);
    // The peak is recorded at each step because the spring has brought the box back by the end, so
    // the final position would hide an overshoot of the limit.
    maxX = std::max(maxX, b.transform().position().x);
    EXPECT_NEAR(b.transform().position().y, 0.f, 0.02f) << i;
  }
  EXPECT_LE(maxX, 0.55f);
  EXPECT_NEAR(b.transform().position().x, 0.f, 0.05f);
}

}  // namespace
}  // namespace boleia::test
