#include <gtest/gtest.h>

#include "PhysicsFixture.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"

namespace boleia::test {
namespace {

using ZoneEvents = PhysicsFixture;

TEST_F(ZoneEvents, BodyFallingThroughZoneEntersStaysEachStepAndExitsOnce) {
  GameObject& z = zone("Zona", {0, 5, 0}, {4, 2, 4});
  auto& zoneHooks = z.addComponent<HookRecorder>();
  GameObject& b = box("Caixa", {0, 10, 0}, glm::vec3(0.5f));
  auto& bodyHooks = b.addComponent<HookRecorder>();
  steps(150);  // falls about 20 m in 2 s... and well past the zone
  ASSERT_LT(b.transform().position().y, 2.f);
  EXPECT_EQ(zoneHooks.count('E'), 1);
  EXPECT_EQ(zoneHooks.count('X'), 1);
  EXPECT_GT(zoneHooks.count('S'), 1);
  // Enter, then a stay on every step in between, then the exit.
  const std::string k = zoneHooks.kinds();
  EXPECT_EQ(k, "E" + std::string(k.size() - 2, 'S') + "X");
  for (std::size_t i = 1; i < zoneHooks.log.size(); ++i)
    EXPECT_EQ(zoneHooks.log[i].step, zoneHooks.log[i - 1].step + 1) << i;
  EXPECT_EQ(zoneHooks.log.front().other, "Caixa");
  // The body's side hears the same, naming the zone.
  EXPECT_EQ(bodyHooks.kinds(), k);
  EXPECT_EQ(bodyHooks.log.front().other, "Zona");
}

}  // namespace
}  // namespace boleia::test

namespace boleia::test {
namespace {

// A collider inside a zone that goes away: the zone hears its exit, once.
struct LeaveCase {
  const char* name;
  void (*leave)(Engine&, GameObject&);
};

class ZoneLeave : public PhysicsFixture, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(ZoneLeave, ColliderLeavingInsideAZoneGivesItsExit) {
  GameObject& z = zone("Zona", {0, 0, 0}, {4, 4, 4});
  auto& hooks = z.addComponent<HookRecorder>();
  GameObject& b = box("Caixa", {0, 0, 0}, glm::vec3(0.5f));
  b.getComponent<RigidBody>()->useGravity = false;
  steps(3);
  ASSERT_EQ(hooks.kinds(), "ESS");
  GetParam().leave(*engine, b);
  steps(3);
  // A destroyed object goes at the end of the frame, so it may be seen
  // inside for one more step; then exactly one exit.
  const std::string k = hooks.kinds();
  EXPECT_TRUE(k == "ESSX" || k == "ESSSX") << k;
  EXPECT_EQ(world->stats().zonePairs, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ZoneLeave,
    ::testing::Values(LeaveCase{"destroyed", [](Engine& e, GameObject& b) { e.destroy(b); }},
                      LeaveCase{"deactivated", [](Engine&, GameObject& b) { b.setActive(false); }},
                      LeaveCase{
                          "colliderDisabled",
                          [](Engine&, GameObject& b) { b.getComponent<BoxCollider>()->setEnabled(false); }}),
    [](const auto& param) { return std::string(param.param.name); });

// Switches the other object off from inside the zone hook: the world is
// stepping, so the leave waits for the end of the step.
class SwitchOffOnEnter : public Component {
 public:
  void onZoneEnter(Collider& other) override { other.gameObject().setActive(false); }
};

TEST_F(ZoneEvents, LeavingDuringTheStepIsDeferredAndStillGivesTheExit) {
  GameObject& z = zone("Zona", {0, 0, 0}, {4, 4, 4});
  z.addComponent<SwitchOffOnEnter>();
  auto& hooks = z.addComponent<HookRecorder>();
  GameObject& a = box("A", {0, 0, 0}, glm::vec3(0.5f));
  GameObject& b = box("B", {1, 0, 0}, glm::vec3(0.5f));
  for (GameObject* o : {&a, &b}) o->getComponent<RigidBody>()->useGravity = false;
  steps(2);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  // Both enters of the step ran, then both exits at its end.
  EXPECT_EQ(hooks.kinds(), "EEXX");
  steps(2);
  EXPECT_EQ(hooks.kinds(), "EEXX");
  // Back on: enters again.
  a.setActive(true);
  steps(1);
  EXPECT_EQ(hooks.count('E'), 3);
}

// A body that falls asleep inside a zone is still inside: stays every step,
// no exit, until it wakes and leaves.
TEST_F(ZoneEvents, ABodyAsleepInAZoneStaysInsideUntilItLeaves) {
  floor();
  GameObject& z = zone("Zona", {0, 1, 0}, {4, 2, 4});
  auto& hooks = z.addComponent<HookRecorder>();
  GameObject& b = box("Caixa", {0, 0.5f, 0});
  steps(300);
  ASSERT_TRUE(b.getComponent<RigidBody>()->isSleeping());
  const std::string k = hooks.kinds();
  EXPECT_EQ(k, "E" + std::string(k.size() - 1, 'S'));
  EXPECT_EQ(hooks.log.back().step, world->stats().steps);
  b.getComponent<RigidBody>()->setVelocity({10, 0, 0});
  steps(30);
  EXPECT_EQ(hooks.count('X'), 1);
  EXPECT_EQ(hooks.log.back().kind, 'X');
}

// Each box of a body meets a zone on its own: the zone names the part inside.
TEST_F(ZoneEvents, OnlyThePartOfABodyInsideAZoneEntersIt) {
  GameObject& z = zone("Zona", {0, 0, 3}, {4, 4, 1});
  auto& hooks = z.addComponent<HookRecorder>();
  GameObject& body = object("Carreta", {0, 0, 0});
  body.addComponent<RigidBody>().useGravity = false;
  object("Frente", {0, 0, 3}, &body).addComponent<BoxCollider>();
  object("Traseira", {0, 0, -3}, &body).addComponent<BoxCollider>();
  steps(3);
  EXPECT_EQ(hooks.kinds(), "ESS");
  for (const auto& e : hooks.log) EXPECT_EQ(e.other, "Frente");
}

TEST_F(ZoneEvents, ZonesOnLayersThatDoNotMeetStayQuiet) {
  GameObject& z = zone("Zona", {0, 0, 0}, {4, 4, 4});
  z.getComponent<BoxCollider>()->layer = 3;
  auto& hooks = z.addComponent<HookRecorder>();
  GameObject& b = box("Caixa", {0, 0, 0}, glm::vec3(0.5f));
  b.getComponent<RigidBody>()->useGravity = false;
  b.getComponent<BoxCollider>()->layer = 5;
  world->setLayerCollision(3, 5, false);
  steps(2);
  EXPECT_EQ(hooks.log.size(), 0u);
  world->setLayerCollision(3, 5, true);
  steps(1);
  EXPECT_EQ(hooks.kinds(), "E");
}

TEST_F(ZoneEvents, ZoneOnAChildOfABodyMovesWithItAndNamesTheChild) {
  GameObject& z = zone("Zona", {0, 0, 10}, {4, 4, 4});
  auto& hooks = z.addComponent<HookRecorder>();
  GameObject& truck = box("Caminhao", {0, 0, 0}, {2, 1, 4}, 1000.f);
  truck.getComponent<RigidBody>()->useGravity = false;
  GameObject& sensor = object("Sensor", {0, 0, 3}, &truck);
  auto& s = sensor.addComponent<SphereCollider>();
  s.radius = 0.5f;
  s.isTrigger = true;
  sensor.setTag("Player");
  truck.getComponent<RigidBody>()->setVelocity({0, 0, 5});
  steps(55);
  ASSERT_GE(hooks.log.size(), 1u);
  // The truck's own box reaches the zone after its sensor does.
  EXPECT_EQ(hooks.log[0].kind, 'E');
  EXPECT_EQ(hooks.log[0].other, "Sensor");
  EXPECT_NEAR(sensor.transform().position().z - truck.transform().position().z, 3.f, 1e-4f);
}

}  // namespace
}  // namespace boleia::test
