#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "platform/core/Engine.hpp"

namespace boleia {
namespace {

struct Small : Component {
  std::uint8_t tag = 0;
};
struct Big : Component {
  char payload[1000] = {};
};
struct alignas(64) Wide : Component {
  float lanes[16] = {};
};

// Components of every size class, the general heap and an over-aligned type,
// made and destroyed in waves: every live component keeps its own memory,
// aligned for its type, and what it wrote stays written.
TEST(ComponentPool, LiveComponentsNeverShareMemoryAndKeepTheirAlignment) {
  Engine engine;
  engine.createScene("s");
  for (int wave = 0; wave < 3; ++wave) {
    std::vector<GameObject*> objects;
    std::vector<Small*> smalls;
    for (int i = 0; i < 300; ++i) {
      GameObject& o = engine.createObject("o");
      auto& s = o.addComponent<Small>();
      s.tag = static_cast<std::uint8_t>(i);
      smalls.push_back(&s);
      o.addComponent<Big>().payload[999] = 'x';
      auto& w = o.addComponent<Wide>();
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&w) % 64, 0u);
      w.lanes[15] = static_cast<float>(i);
      objects.push_back(&o);
    }
    std::set<const void*> seen;
    for (GameObject* o : objects)
      for (const auto& c : o->components()) EXPECT_TRUE(seen.insert(c.get()).second);
    for (int i = 0; i < 300; ++i) {
      EXPECT_EQ(smalls[static_cast<std::size_t>(i)]->tag, static_cast<std::uint8_t>(i));
      EXPECT_EQ(objects[static_cast<std::size_t>(i)]->getComponent<Big>()->payload[999], 'x');
      EXPECT_EQ(objects[static_cast<std::size_t>(i)]->getComponent<Wide>()->lanes[15], static_cast<float>(i));
    }
    for (std::size_t i = 0; i < objects.size(); i += 2) engine.destroy(*objects[i]);  // every other one
    engine.frame(1.0 / 60.0);
  }
}

}  // namespace
}  // namespace boleia
