// The pad rumbles with a blow as hard as it, through the input's rumble ask.

#include <gtest/gtest.h>

#include "game/GameFixture.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Input.hpp"
#include "platform/physics/PhysicsTypes.hpp"
#include "platform/physics/RigidBody.hpp"
#include "vehicle/GamepadRumble.hpp"

namespace boleia::test {
namespace {

class GamepadRumbleTest : public GameFixture {};

TEST_F(GamepadRumbleTest, ABlowRumblesThePadByItsImpulseAndABrushDoesNot) {
  engine->createScene("Estrada", 0);
  GameObject& truck = engine->createObject("Caminhao");
  auto& body = truck.addComponent<RigidBody>();
  body.mass = 8200.f;
  body.useGravity = false;
  auto& rumble = truck.addComponent<GamepadRumble>();
  struct Case {
    float closing;   // m/s along the contact's normal
    float strength;  // asked; 0: none
  } cases[] = {{0.2f, 0.f}, {5.f, 8200 * 5.f / 60000.f}, {20.f, 1.f}};
  Input& input = engine->input();
  for (const Case& c : cases) {
    Collision hit;
    hit.relativeVelocity = {2, 0, c.closing};
    hit.contactCount = 1;
    hit.contacts[0].normal = {0, 0, -1};
    rumble.onCollisionEnter(hit);
    Input::Rumble r;
    ASSERT_EQ(input.takeRumble(r), c.strength > 0) << c.closing;
    if (c.strength > 0) {
      EXPECT_NEAR(r.low, c.strength, 1e-3f);
      EXPECT_NEAR(r.high, 0.6f * c.strength, 1e-3f);
      EXPECT_FLOAT_EQ(r.seconds, rumble.seconds);
    }
    EXPECT_FALSE(input.takeRumble(r)) << "taken once";
  }
  // Two blows before the pad is told: the stronger one stands.
  input.rumble(0.9f, 0.5f, 0.3f);
  input.rumble(0.2f, 0.1f, 0.3f);
  Input::Rumble r;
  ASSERT_TRUE(input.takeRumble(r));
  EXPECT_FLOAT_EQ(r.low, 0.9f);
}

}  // namespace
}  // namespace boleia::test
