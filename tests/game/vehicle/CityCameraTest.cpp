// The chase camera in the shipped city: driven up the first street through
// the toll plaza and the tyre wash, and into the fuel station's bay under
// its canopy, the camera never stands inside anything solid and always sees
// the truck.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameFixture.hpp"
#include "packages/vehicle/ChaseCamera.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/scene/BuildList.hpp"
#include "platform/scene/FileSceneSource.hpp"

namespace boleia::test {
namespace {

class CityCamera : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    const std::string assets = std::string(BOLEIA_SOURCE_DIR) + "/assets";
    SceneErrors errors;
    auto build = BuildList::read(FileSceneSource::buildListFile(assets), errors);
    ASSERT_TRUE(build.has_value());
    engine->setSceneSource(std::make_unique<FileSceneSource>(assets, *build));
    ASSERT_TRUE(engine->loadSceneNow("Cidade"));
    frames(2);
    GameObject* t = engine->findObject("Caminhao");
    ASSERT_NE(t, nullptr);
    truck = t->getComponent<VehicleController>();
    chase = engine->findObject("Camera")->getComponent<ChaseCamera>();
    ASSERT_NE(truck, nullptr);
    ASSERT_NE(chase, nullptr);
    truck->startEngine();
  }

  // What is wrong with the camera's place now; empty when nothing is.
  std::string problem() const {
    PhysicsWorld& world = PhysicsWorld::of(*engine);
    const glm::vec3 at = chase->transform().position();
    std::vector<Collider*> found;
    world.overlapSphere(at, 0.1f, found);
    for (const Collider* c : found)
      if (!c->attachedRigidBody()) return "inside " + c->gameObject().path();
    const glm::vec3 look = truck->transform().position() + glm::vec3(0, chase->lookHeight, 0);
    std::vector<RaycastHit> hits;
    world.raycastAll(at, look - at, glm::length(look - at), hits);
    for (const RaycastHit& h : hits)
      if (!h.collider->attachedRigidBody()) return "the truck hidden by " + h.collider->gameObject().path();
    return "";
  }

  // Drives full throttle for `seconds` from (x, z) facing +z; the first
  // problem met, with the truck's place.
  std::string drive(float x, float z, float seconds) {
    truck->transform().setPosition({x, 1.f, z});
    truck->transform().setRotation(glm::quat(1, 0, 0, 0));
    truck->setInputOverride({1.f, 0.f});
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      frames(1);
      if (const std::string p = problem(); !p.empty())
        return p + " with the truck at z " + std::to_string(truck->transform().position().z);
    }
    return "";
  }

  VehicleController* truck = nullptr;
  ChaseCamera* chase = nullptr;
};

TEST_F(CityCamera, ThroughTheTollPlazaAndTheTyreWash) {
  EXPECT_EQ(drive(3.f, 60.f, 9.f), "");
  EXPECT_GT(truck->transform().position().z, 100.f) << "through the plaza and the wash";
}

TEST_F(CityCamera, IntoTheFuelStationsBayUpToThePump) {
  EXPECT_EQ(drive(8.55f, 12.f, 5.f), "");
  EXPECT_NEAR(truck->transform().position().z, 30.f, 1.5f) << "held at the pump, under the canopy";
}

}  // namespace
}  // namespace boleia::test
