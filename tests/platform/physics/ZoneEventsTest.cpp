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
