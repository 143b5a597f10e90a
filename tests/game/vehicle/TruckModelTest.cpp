// The driving truck's look: the model chosen in the garage, and drawn
// wheels that follow their colliders.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "game/GameFixture.hpp"
#include "packages/vehicle/TruckBuilder.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/WheelCollider.hpp"
#include "vehicle/CaminhaoEscolhido.hpp"
#include "vehicle/WheelVisual.hpp"

namespace boleia::test {
namespace {

// Runs the truck's look inside a real engine scene, one frame at a time. One test sets the
// garage's index, builds a truck with five child models and checks which one stays active. The
// other drives a built truck on a flat road and compares a drawn wheel with the pose its collider
// reports. SetUp must create the scene first, since both tests put their objects into it.
class TruckModel : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine->createScene("Estrada", 0);
    PhysicsWorld::of(*engine);
  }
};

TEST_F(TruckModel, TheGaragesChoiceIsShownAndAnIndexOutOfRangeClamps) {
  struct Case {
    int chosen, shown;
  };
  // With five models the valid indices are 0 to 4, so 7 shows 4 and -1 shows 0.
  for (const Case c : {Case{2, 2}, Case{0, 0}, Case{7, 4}, Case{-1, 0}}) {
    DataGame::SelectionIndexCar = c.chosen;
    GameObject& truck = engine->createObject("Caminhao");
    auto& picker = truck.addComponent<CaminhaoEscolhido>();
    GameObject* models[5];
    for (int i = 0; i < 5; ++i) {
      models[i] = &engine->createObject("Modelo" + std::to_string(i + 1), &truck);
      picker.modelos.emplace_back(models[i]);
    }
    frames(1);
    EXPECT_EQ(picker.modeloAtual, c.shown) << c.chosen;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(models[i]->activeSelf(), i == c.shown) << c.chosen << " " << i;
    // The old truck goes before the next case builds another under the same name.
    engine->destroy(truck);
    frames(1);
  }
}

// A drawn rear wheel beside the collider (a dual) keeps its own place
// across and along the truck, and takes the collider's height and turn.
TEST_F(TruckModel, ADrawnWheelFollowsItsColliderUpAndDownAndInItsTurn) {
  GameObject& road = engine->createObject("Chao");
  road.transform().setPosition({0, -0.5f, 0});
  road.addComponent<BoxCollider>().size = {100, 1, 100};
  GameObject& truck = buildTruck(*engine, "Caminhao", "4x2", {0, 0, 0});
  frames(1);
  WheelCollider* collider = nullptr;  // the rear left one
  // The offset is turned into the truck's frame, so negative x means left and negative z means
  // rear. If several wheels match, the last one is kept.
  for (WheelCollider* w : truck.getComponent<VehicleController>()->wheels()) {
    const glm::vec3 p = truck.transform().inverseTransformDirection(w->transform().position() -
                                                                    truck.transform().position()) +
                        w->center;
    if (p.x < 0 && p.z < 0) collider = w;
  }
  ASSERT_NE(collider, nullptr);
  GameObject& body = engine->createObject("Modelo", &truck);
  GameObject& drawn = engine->createObject("Roda3", &body);
  drawn.transform().setLocalPosition({-0.6f, 0.f, -1.7f});
  drawn.transform().setLocalEulerAngles({0, 180, 0});  // a left wheel faces out
  drawn.addComponent<WheelVisual>().wheel = collider;
  // 60 steps of 0.02 simulate 1.2 s.
  for (int i = 0; i < 60; ++i) engine->frame(0.02);

  glm::vec3 at;
  glm::quat turn;
  collider->getWorldPose(at, turn);
  const glm::vec3 local = drawn.transform().localPosition();
  EXPECT_FLOAT_EQ(local.x, -0.6f);
  EXPECT_FLOAT_EQ(local.z, -1.7f);
  // The w of 1 makes the matrix apply the body's position as well as its rotation.
  const glm::vec3 inBody = glm::vec3(body.transform().worldToLocalMatrix() * glm::vec4(at, 1.f));
  EXPECT_NEAR(local.y, inBody.y, 1e-4) << "the height in the truck's own frame";
  const glm::quat expected = turn * glm::quat(glm::radians(glm::vec3(0, 180, 0)));
  // A quaternion and its negative are the same rotation, hence the absolute value.
  EXPECT_GT(std::abs(glm::dot(drawn.transform().rotation(), expected)), 0.9999f);
}

}  // namespace
}  // namespace boleia::test
