// The truck's engine voice follows the truck: ignition, rpm and throttle,
// frame by frame, found from the truck above it.

#include <gtest/gtest.h>

#include "game/GameFixture.hpp"
#include "packages/vehicle/TruckBuilder.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include "platform/audio/EngineVoiceSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "vehicle/EngineSound.hpp"

namespace boleia::test {
namespace {

class EngineSoundTest : public GameFixture {};

// The sound is given no vehicle and the voice is never set by hand, so every value checked on the
// voice has come through the sound component.
TEST_F(EngineSoundTest, TheVoiceTakesTheTrucksIgnitionRpmAndThrottle) {
  engine->createScene("Estrada", 0);
  PhysicsWorld::of(*engine);
  GameObject& road = engine->createObject("Chao");
  road.transform().setPosition({0, -0.5f, 0});
  // Long enough to keep the truck on the road while it pulls away at full throttle.
  road.addComponent<BoxCollider>().size = {400, 1, 400};
  GameObject& truck = buildTruck(*engine, "Caminhao", "4x2", {0, 0, 0});
  auto* vc = truck.getComponent<VehicleController>();
  vc->stopEngine();
  GameObject& motor = engine->createObject("Motor", &truck);
  auto& voice = motor.addComponent<EngineVoiceSource>();
  auto& sound = motor.addComponent<EngineSound>();
  frames(5);
  EXPECT_EQ(sound.vehicle.get(), vc);  // the truck above it
  EXPECT_FALSE(voice.running);
  EXPECT_EQ(voice.rpm, 0.f);

  vc->startEngine();
  frames(30);
  EXPECT_TRUE(voice.running);
  EXPECT_FLOAT_EQ(voice.idleRpm, vc->truckConfig().engine.idleRpm);
  // The idle speed is copied exactly from the truck's config, but the live rpm only settles near
  // it, hence the margin of 50.
  EXPECT_NEAR(voice.rpm, voice.idleRpm, 50.f);
  EXPECT_EQ(voice.load, 0.f);

  DriverInput full;
  full.vertical = 1.f;
  // Set once, the override holds for all the frames that follow.
  vc->setInputOverride(full);
  frames(120);
  // The rpm may still be changing here, so the voice must hold the controller's value from this
  // same frame; a copy one frame old could fail.
  EXPECT_FLOAT_EQ(voice.rpm, vc->engineRpm);
  EXPECT_GT(voice.rpm, voice.idleRpm + 100.f);
  EXPECT_FLOAT_EQ(voice.load, vc->throttle);
  EXPECT_GT(voice.load, 0.f);

  vc->stopEngine();
  frames(2);
  EXPECT_FALSE(voice.running);
}

}  // namespace
}  // namespace boleia::test
