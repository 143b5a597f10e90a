/*
 * Plays one crowded scene twice, each time in a new engine, and compares the hash of the physics
 * state midway and at the end. The scene is built from constants and loop counters and stepped
 * with a fixed frame time, so both runs get the same input. The hashes must be equal, with no
 * tolerance, so a tiny drift in the hashed state counts as much as a large one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.hpp"
#include "platform/physics/Joints.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/WheelCollider.hpp"

namespace boleia {
namespace {

// A busy scene: a pile of boxes and spheres falling onto a floor through
// zones, a hinged pair, and a wheeled body driving into the pile.
std::uint64_t runBusyScene(int steps, std::uint64_t* midway = nullptr) {
  Engine e;
  e.log().setConsoleLevel(LogLevel::Error);
  e.createScene("Teste", 0);
  PhysicsWorld& world = PhysicsWorld::of(e);
  GameObject& ground = e.createObject("Chao");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<BoxCollider>().size = {100, 1, 100};
  for (int i = 0; i < 60; ++i) {
    GameObject& o = e.createObject("Corpo" + std::to_string(i));
    // The integer division i / 5 stacks the bodies in twelve layers of five. Body 7 starts at x
    // 1.8, y 2.1, z 0.3, and the top layer at y 13.1.
    o.transform().setPosition({static_cast<float>(i % 5) * 0.9f, 1.f + static_cast<float>(i / 5) * 1.1f,
                               static_cast<float>(i % 3) * 0.3f});
    o.transform().setEulerAngles({static_cast<float>(i * 7), static_cast<float>(i * 13), 0});
    if (i % 2) {
      o.addComponent<SphereCollider>().radius = 0.4f;
    } else {
      o.addComponent<BoxCollider>().size = {0.8f, 0.6f, 0.9f};
    }
    o.addComponent<RigidBody>().mass = 1.f + static_cast<float>(i % 4);
  }
  for (int i = 0; i < 10; ++i) {
    GameObject& z = e.createObject("Zona" + std::to_string(i));
    // Centres run from x -10 to 8, 2 m apart; with zones 1.5 m wide that leaves gaps of 0.5 m
    // between them.
    z.transform().setPosition({static_cast<float>(i) * 2.f - 10.f, 2.f, 0});
    auto& c = z.addComponent<BoxCollider>();
    c.size = {1.5f, 3, 3};
    c.isTrigger = true;
  }
  GameObject& a = e.createObject("Porta");
  a.transform().setPosition({-4, 3, 0});
  a.addComponent<BoxCollider>().size = {1, 2, 0.2f};
  a.addComponent<RigidBody>();
  auto& hinge = a.addComponent<HingeJoint>();
  // Half the 1 m width to the side, so the door turns about its edge and not its middle.
  hinge.anchor = {-0.5f, 0, 0};
  hinge.axis = {0, 1, 0};
  GameObject& cart = e.createObject("Carro");
  cart.transform().setPosition({-12, 1, 0.3f});
  cart.addComponent<BoxCollider>().size = {1.6f, 0.5f, 3};
  auto& rb = cart.addComponent<RigidBody>();
  rb.mass = 800;
  cart.transform().setEulerAngles({0, 90, 0});
  for (int w = 0; w < 4; ++w) {
    GameObject& wheel = e.createObject("Roda", &cart);
    wheel.transform().setLocalPosition({w % 2 ? 0.7f : -0.7f, -0.2f, w < 2 ? 1.1f : -1.1f});
    auto& wc = wheel.addComponent<WheelCollider>();
    wc.radius = 0.4f;
    // The pair at local z -1.1 drives; wheels 0 and 1 roll free.
    wc.motorTorque = w < 2 ? 0.f : 300.f;
  }
  for (int i = 0; i < steps; ++i) {
    e.frame(0.02);
    // For 300 steps this is i = 150, so the hash is taken after 151 frames.
    if (midway && i == steps / 2) *midway = world.stateHash();
  }
  return world.stateHash();
}

TEST(PhysicsDeterminism, TheSameBusySceneGivesTheSameStateBitForBit) {
  std::uint64_t midA = 0, midB = 0;
  const std::uint64_t a = runBusyScene(300, &midA);
  const std::uint64_t b = runBusyScene(300, &midB);
  EXPECT_EQ(midA, midB);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, midA);  // it did move in between
}

}  // namespace
}  // namespace boleia
