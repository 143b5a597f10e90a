// The world's proxy slots: a handle kept past its proxy is found stale (also
// once another proxy took the slot), and a proxy joining in a freed slot is
// new to everything that knew the one before.

#include <gtest/gtest.h>

#include <vector>

#include "PhysicsFixture.hpp"
#include "platform/physics/ProxySlots.hpp"

namespace boleia::test {
namespace {

struct Item {
  int value = 0;
};

TEST(ProxySlots, AHandleKeptPastItsProxyFindsNothingEvenOnceTheSlotIsTakenAgain) {
  ProxySlots<Item> slots;
  const PhysicsHandle a = slots.make();
  slots.get(a)->value = 7;
  const PhysicsHandle b = slots.make();
  slots.release(a);
  EXPECT_EQ(slots.get(a), nullptr);
  const PhysicsHandle c = slots.make();
  ASSERT_EQ(c.slot, a.slot);
  EXPECT_EQ(slots.get(a), nullptr);
  ASSERT_NE(slots.get(c), nullptr);
  EXPECT_EQ(slots.get(c)->value, 0);  // a fresh proxy, not the old one's fields
  slots.release(a);                   // a stale handle frees nothing
  EXPECT_NE(slots.get(c), nullptr);
  EXPECT_NE(slots.get(b), nullptr);
  EXPECT_EQ(slots.liveCount(), 2u);
  for (const PhysicsHandle h : {PhysicsHandle{}, PhysicsHandle{a.slot, 0}, PhysicsHandle{500, 1}})
    EXPECT_EQ(slots.get(h), nullptr) << h.slot << "/" << h.generation;
}

TEST(ProxySlots, ProxiesStayWhereTheyAreWhileSlotsAreAdded) {
  ProxySlots<Item> slots;
  std::vector<PhysicsHandle> handles;
  std::vector<const Item*> places;
  for (int i = 0; i < 3 * static_cast<int>(ProxySlots<Item>::kBlockSize) + 5; ++i) {
    handles.push_back(slots.make());
    slots.get(handles.back())->value = i;
    places.push_back(slots.get(handles.back()));
  }
  for (std::size_t i = 0; i < handles.size(); ++i) {
    EXPECT_EQ(slots.get(handles[i]), places[i]);
    EXPECT_EQ(slots.get(handles[i])->value, static_cast<int>(i));
  }
}

using ProxySlotReuse = PhysicsFixture;

// The first box's collider leaves inside the zone; the second box's
// collider takes its slot: the zone hears the second enter (by its name),
// and the first nothing more until it joins again, in a slot of its own
// and with a later registration number.
TEST_F(ProxySlotReuse, AColliderInAFreedSlotIsNewToTheZone) {
  GameObject& z = zone("Zona", {0, 0, 0}, {6, 6, 6});
  auto& hooks = z.addComponent<HookRecorder>();
  GameObject& first = box("Primeira", {-1, 0, 0}, glm::vec3(0.5f));
  first.getComponent<RigidBody>()->useGravity = false;
  steps(2);
  ASSERT_EQ(hooks.kinds(), "ES");
  auto& firstCollider = *first.getComponent<BoxCollider>();
  firstCollider.setEnabled(false);
  EXPECT_FALSE(firstCollider.inWorld());
  steps(1);  // the freed slot is dropped at this step
  GameObject& second = box("Segunda", {1, 0, 0}, glm::vec3(0.5f));
  second.getComponent<RigidBody>()->useGravity = false;
  steps(2);
  ASSERT_EQ(hooks.kinds(), "ESXES");
  EXPECT_EQ(hooks.log[2].other, "Primeira");
  EXPECT_EQ(hooks.log[3].other, "Segunda");
  EXPECT_EQ(hooks.log[4].other, "Segunda");
  EXPECT_EQ(firstCollider.physicsId(), 0u);  // out of the world
  firstCollider.setEnabled(true);
  steps(1);
  EXPECT_TRUE(firstCollider.inWorld());
  EXPECT_GT(firstCollider.physicsId(), second.getComponent<BoxCollider>()->physicsId());
  EXPECT_EQ(hooks.count('E'), 3);
  EXPECT_EQ(hooks.log.back().other, "Primeira");
}

}  // namespace
}  // namespace boleia::test
