#include <gtest/gtest.h>

#include <memory>

#include "WorldFixture.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Texture.hpp"
#include "platform/resources/ResourceLibrary.hpp"
#include "world/LAMATESTE.hpp"
#include "world/PlacaColisao.hpp"
#include "world/TrafficData.hpp"

namespace boleia::test {
namespace {

class Props : public WorldFixture {
 protected:
  // A sign standing on a floor at x = 0; the floor's top is y = 0.
  GameObject& sign(glm::vec3 euler = glm::vec3(0.f)) {
    GameObject& chao = object("Chao");
    chao.transform().setPosition({0, -0.5f, 0});
    chao.addComponent<BoxCollider>().size = {40, 1, 40};
    GameObject& s = object("Placa");
    s.transform().setPosition({0, 1.f, 0});
    s.transform().setEulerAngles(euler);
    s.addComponent<BoxCollider>().size = {0.2f, 2.f, 1.f};
    s.addComponent<RigidBody>().mass = 10.f;
    placa = &add<PlacaColisao>(s);
    return s;
  }
  // A heavy box thrown at the sign along +X.
  GameObject& throwAt(std::string tag) {
    GameObject& b = mover("Projetil", std::move(tag), {-3, 1.5f, 0});
    auto& rb = *b.getComponent<RigidBody>();
    rb.mass = 500.f;
    rb.setVelocity({12, 0, 0});
    return b;
  }
  PlacaColisao* placa = nullptr;
};

TEST_F(Props, ASignHitByThePlayerFallsAndStandsUprightAgainAtResetTime) {
  GameObject& s = sign({0, 30, 0});
  frames(1);
  ASSERT_TRUE(placa->rigidBody->isKinematic);
  EXPECT_EQ(placa->startPosition, glm::vec3(0, 1, 0));
  throwAt("Player");
  seconds(1.0);
  EXPECT_FALSE(placa->rigidBody->isKinematic);
  EXPECT_GT(glm::distance(s.transform().position(), glm::vec3(0, 1, 0)), 0.3f);  // knocked away
  seconds(1.5);  // the hit came about 0.2 s after the throw
  EXPECT_TRUE(placa->rigidBody->isKinematic);
  EXPECT_EQ(s.transform().position(), glm::vec3(0, 1, 0));
  // Upright in world axes: not the rotation it was placed with.
  const glm::quat q = s.transform().rotation();
  EXPECT_NEAR(std::abs(q.w), 1.f, 1e-6f);
  frames(30);
  EXPECT_EQ(s.transform().position(), glm::vec3(0, 1, 0));  // held in place
}

TEST_F(Props, ASecondHitSchedulesASecondReset) {
  GameObject& s = sign();
  frames(1);
  GameObject& first = throwAt("Player");
  seconds(1.0);
  ASSERT_EQ(placa->runningSequences(), 1u);
  // The sign lies where it fell; the second box comes low along the floor.
  engine->destroy(first);
  GameObject& second = throwAt("Player");
  second.transform().setPosition({s.transform().position().x - 2.f, 0.6f, s.transform().position().z});
  seconds(0.5);
  EXPECT_EQ(placa->runningSequences(), 2u);
  seconds(0.9);  // past the first reset (hit about 0.2 s after the first throw)
  EXPECT_TRUE(placa->rigidBody->isKinematic);
  EXPECT_EQ(s.transform().position(), glm::vec3(0, 1, 0));
  EXPECT_EQ(placa->runningSequences(), 1u);
  seconds(1.0);  // past the second
  EXPECT_EQ(placa->runningSequences(), 0u);
  EXPECT_EQ(s.transform().position(), glm::vec3(0, 1, 0));
}

TEST_F(Props, OtherTagsLeaveTheSignStandingUnmoved) {
  GameObject& s = sign();
  frames(1);
  GameObject& b = throwAt("Truck");
  seconds(1.0);
  EXPECT_LT(b.transform().position().x, 0.f);  // it bounced off
  EXPECT_TRUE(placa->rigidBody->isKinematic);
  EXPECT_EQ(s.transform().position(), glm::vec3(0, 1, 0));
  EXPECT_EQ(placa->runningSequences(), 0u);
}

TEST_F(Props, MudZoneTurnsTheTyreMaterialMuddyUntilItIsCleaned) {
  auto mud = std::make_shared<Texture>(2, 2, "lama");
  auto clean = std::make_shared<Texture>(2, 2, "limpo");
  auto tyre = std::make_shared<Material>("pneu");
  tyre->setMainTexture(clean);
  ResourceLibrary& lib = ResourceLibrary::of(*engine);
  lib.add("lama", mud);
  lib.add("limpo", clean);
  lib.add("pneu", tyre);
  GameObject& z = object("Lama");
  auto& lama = z.addComponent<BoxCollider>();
  lama.isTrigger = true;
  lama.size = glm::vec3(4.f);
  // Named as a scene names them: looked up at creation.
  z.setActive(false);
  auto& mudZone = add<LAMATESTE>(z);
  mudZone.LamaName = "lama";
  mudZone.pneulimpoName = "limpo";
  mudZone.MaterialRodaName = "pneu";
  z.setActive(true);
  ASSERT_EQ(mudZone.MaterialRoda, tyre);

  GameObject& other = mover("Carro", "Truck", {20, 0, 0});
  GameObject& player = mover("Caminhao", "Player", {30, 0, 0});
  settle();
  other.transform().setPosition({0, 0, 0});
  settle();
  EXPECT_EQ(tyre->mainTexture(), clean);
  for (int i = 0; i < 2; ++i) {  // in, out, in again: still muddy
    player.transform().setPosition({0, 0, 0});
    settle();
    EXPECT_EQ(tyre->mainTexture(), mud);
    player.transform().setPosition({30, 0, 0});
    settle();
    EXPECT_EQ(tyre->mainTexture(), mud);
  }
  call(mudZone, "limparpneu");
  EXPECT_EQ(tyre->mainTexture(), clean);
}

TEST_F(Props, TrafficDataIsAMarkerWithNoFields) {
  const ComponentType* type = typeOf<TrafficData>();
  ASSERT_NE(type, nullptr);
  EXPECT_TRUE(type->fields.empty());
  EXPECT_TRUE(type->operations.empty());
  add<TrafficData>(object("Carro"));
  frames(1);
}

}  // namespace
}  // namespace boleia::test
