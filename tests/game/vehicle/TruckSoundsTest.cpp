// The truck's sounds besides the engine, each on what sets it off: a
// long brake's release, the parking brake, a gear change, reverse, a blow
// by its impulse, a mud zone. The truck's readings are set by hand on a
// controller that does not step, as the physics would write them.

#include <gtest/gtest.h>

#include "game/GameFixture.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SoundSynth.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsTypes.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/resources/ResourceLibrary.hpp"
#include "vehicle/AirBrakeHiss.hpp"
#include "vehicle/CollisionThud.hpp"
#include "vehicle/GearChangeClunk.hpp"
#include "vehicle/ParkingBrakePop.hpp"
#include "vehicle/ReverseBeeper.hpp"
#include "vehicle/RollingNoise.hpp"

namespace boleia::test {
namespace {

class TruckSoundsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine->createScene("Estrada", 0);
    addSynthesizedSounds(ResourceLibrary::of(*engine));
    truck = &engine->createObject("Caminhao");
    body = &truck->addComponent<RigidBody>();
    body->mass = 8200.f;
    body->useGravity = false;
    vc = &truck->addComponent<VehicleController>();
    vc->setEnabled(false);  // its readings are the test's
  }
  // A child with an audio source of `clip` and the sound `T` on it.
  template <class T>
  T& sound(const char* clip) {
    GameObject& o = engine->createObject(clip, truck);
    auto& s = o.addComponent<AudioSource>();
    s.setClip(ResourceLibrary::of(*engine).clip(clip));
    return o.addComponent<T>();
  }

  GameObject* truck = nullptr;
  RigidBody* body = nullptr;
  VehicleController* vc = nullptr;
};

TEST_F(TruckSoundsTest, TheAirBrakesHissWhenAHeldBrakeIsLetGo) {
  auto& hiss = sound<AirBrakeHiss>("freio_ar");
  vc->brake = 1.f;
  seconds(0.1);
  vc->brake = 0.f;
  frames(1);
  EXPECT_EQ(hiss.played, 0) << "a tap does not vent the chambers";
  vc->brake = 1.f;
  seconds(1.0);
  EXPECT_EQ(hiss.played, 0) << "not while it is held";
  vc->brake = 0.f;
  frames(1);
  EXPECT_EQ(hiss.played, 1);
  EXPECT_TRUE(hiss.source->isPlaying());
  EXPECT_GT(hiss.source->volume(), 0.6f);  // held a second: louder than the least
  frames(10);
  EXPECT_EQ(hiss.played, 1);
}

TEST_F(TruckSoundsTest, EachChangeOfHandbrakeOrGearIsHeardOnce) {
  vc->gear = 1;
  auto& pop = sound<ParkingBrakePop>("freio_mao");
  auto& clunk = sound<GearChangeClunk>("marcha");
  frames(3);
  EXPECT_EQ(pop.played, 0);
  EXPECT_EQ(clunk.played, 0);
  struct Step {
    float handbrake;
    int gear;
    int pops, clunks;
  } steps[] = {{1.f, 1, 1, 0}, {1.f, 2, 1, 1}, {1.f, 2, 1, 1}, {0.f, 3, 2, 2}, {0.f, -1, 2, 3}};
  for (const Step& s : steps) {
    vc->handbrakeInput = s.handbrake;
    vc->gear = s.gear;
    frames(2);
    EXPECT_EQ(pop.played, s.pops) << "handbrake " << s.handbrake << ", gear " << s.gear;
    EXPECT_EQ(clunk.played, s.clunks) << "handbrake " << s.handbrake << ", gear " << s.gear;
  }
}

TEST_F(TruckSoundsTest, TheBeeperSoundsOnlyInReverse) {
  auto& beeper = sound<ReverseBeeper>("re");
  vc->gear = 1;
  frames(2);
  EXPECT_FALSE(beeper.source->isPlaying());
  vc->gear = -1;
  seconds(3.0);  // past the clip's length: it loops
  EXPECT_TRUE(beeper.source->isPlaying());
  EXPECT_TRUE(beeper.source->loop());
  EXPECT_EQ(beeper.played, 1);
  vc->gear = 0;
  frames(1);
  EXPECT_FALSE(beeper.source->isPlaying());
}

TEST_F(TruckSoundsTest, ABlowIsHeardByItsImpulse) {
  auto& thud = sound<CollisionThud>("batida");
  thud.vehicle = vc;
  struct Case {
    glm::vec3 velocity;
    RigidBody* other;
    bool heard;
    float impulse;
  } cases[] = {
      {{0, 0, 0.2f}, nullptr, false, 8200 * 0.2f},  // nudging a wall
      {{3, 0, 5}, nullptr, true, 8200 * 5.f},       // 5 m/s into it, 3 along it
      {{0, 0, 5}, body, true, 4100 * 5.f},          // another truck as heavy: half the mass meets it
  };
  for (const Case& c : cases) {
    Collision hit;
    hit.relativeVelocity = c.velocity;
    hit.rigidBody = c.other;
    hit.contactCount = 1;
    hit.contacts[0].normal = {0, 0, -1};
    const int before = thud.played;
    thud.onCollisionEnter(hit);
    EXPECT_NEAR(thud.lastImpulse, c.impulse, 1.f);
    EXPECT_EQ(thud.played - before, c.heard ? 1 : 0) << c.impulse;
    if (c.heard) {
      EXPECT_NEAR(thud.source->volume(), std::max(0.2f, c.impulse / thud.fullImpulse), 1e-3f);
    }
  }
}

TEST_F(TruckSoundsTest, RollingNoiseKnowsTheMudZones) {
  GameObject& o = engine->createObject("Rolamento", truck);
  o.addComponent<AudioSource>();
  auto& rolling = truck->addComponent<RollingNoise>();
  rolling.source = o.getComponent<AudioSource>();
  GameObject& mud = engine->createObject("Lama");
  auto& zone = mud.addComponent<BoxCollider>();
  GameObject& toll = engine->createObject("Pedagio");
  auto& other = toll.addComponent<BoxCollider>();
  frames(1);
  rolling.onZoneEnter(other);
  EXPECT_FALSE(rolling.mud);
  // The body's two colliders enter the mud, one leaves: still in it.
  rolling.onZoneEnter(zone);
  rolling.onZoneEnter(zone);
  rolling.onZoneExit(zone);
  EXPECT_TRUE(rolling.mud);
  frames(1);
  EXPECT_EQ(rolling.source->clip(), ResourceLibrary::of(*engine).clip("lama"));
  rolling.onZoneExit(zone);
  EXPECT_FALSE(rolling.mud);
  frames(1);
  EXPECT_EQ(rolling.source->clip(), ResourceLibrary::of(*engine).clip("rolamento"));
}

}  // namespace
}  // namespace boleia::test
