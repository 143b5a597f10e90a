#include <gtest/gtest.h>

#include <vector>

#include "DriveFixture.hpp"
#include "packages/vehicle/ChaseCamera.hpp"

namespace boleia::test {
namespace {

// Whether a static collider (no body: not the truck) takes up the point.
bool insideSomething(const PhysicsWorld& world, const glm::vec3& p) {
  std::vector<Collider*> found;
  world.overlapSphere(p, 0.05f, found);
  for (const Collider* c : found)
    if (!c->attachedRigidBody()) return true;
  return false;
}

// Nothing static between the camera and the point it looks at.
bool seesTheTruck(const PhysicsWorld& world, const ChaseCamera& chase) {
  const glm::vec3 from = chase.transform().position();
  const glm::vec3 to = chase.target.get()->transform().position() + glm::vec3(0, chase.lookHeight, 0);
  std::vector<RaycastHit> hits;
  world.raycastAll(from, to - from, glm::length(to - from), hits);
  for (const RaycastHit& h : hits)
    if (!h.collider->attachedRigidBody()) return false;
  return true;
}

TEST_F(DriveFixture, ChaseCameraFollowsBehindSmoothlyAndStaysAboveTheGround) {
  GameObject& cam = engine->createObject("Camera");
  auto& chase = cam.addComponent<ChaseCamera>();
  chase.target = &truck->gameObject();
  drive(0.5f, {});
  const glm::vec3 t0 = truck->transform().position();
  EXPECT_NEAR(cam.transform().position().z, t0.z - chase.followDistance, 0.05f);
  EXPECT_NEAR(cam.transform().position().y, t0.y + chase.height, 0.05f);
  EXPECT_GT(glm::dot(cam.transform().forward(), glm::vec3(0, 0, 1)), 0.9f);  // looks at the truck
  // Driving away: the camera lags a little, never jumps.
  float lastZ = cam.transform().position().z;
  for (int i = 0; i < 300; ++i) {
    drive(step, {1.f, 0.f});
    const float z = cam.transform().position().z;
    EXPECT_LT(z - lastZ, 1.f);
    lastZ = z;
  }
  EXPECT_LT(cam.transform().position().z, truck->transform().position().z - chase.followDistance + 0.01f);
  // A mound behind the truck: the camera rises above it.
  GameObject& mound = engine->createObject("Morro");
  const glm::vec3 p = truck->transform().position();
  mound.transform().setPosition({p.x, 3.f, p.z - chase.followDistance});
  mound.addComponent<BoxCollider>().size = {30.f, 8.f, 6.f};  // top at 7 m
  chase.height = 1.f;
  drive(0.1f, {});
  EXPECT_FALSE(insideSomething(PhysicsWorld::of(*engine), cam.transform().position()));
  EXPECT_TRUE(seesTheTruck(PhysicsWorld::of(*engine), chase));
}

// What stands between the truck and the camera's place (a canopy over the
// road, a gantry across it, a booth beside it, a building at a corner):
// the camera pulls in in front of it, and is never inside it.
TEST_F(DriveFixture, ChaseCameraPullsInInFrontOfWhatStandsBetweenItAndTheTruck) {
  struct Obstacle {
    const char* what;
    glm::vec3 at, size;  // from the truck, at rest facing +z
  };
  const Obstacle cases[] = {
      {"a canopy the truck has just left", {0, 4.6f, -12}, {16, 0.5f, 12}},
      {"a gantry across the road behind it", {0, 4.5f, -9}, {14, 1.f, 3}},
      {"a booth right behind it", {0, 2.5f, -9}, {3, 5, 3}},
      {"a building round the camera's place", {0, 5, -14}, {20, 10, 6}},
  };
  for (const Obstacle& c : cases) {
    make(0.02f);
    GameObject& cam = engine->createObject("Camera");
    auto& chase = cam.addComponent<ChaseCamera>();
    chase.target = &truck->gameObject();
    chase.followDistance = 13.f;
    chase.height = 4.5f;
    chase.lookHeight = 1.8f;
    drive(0.2f, {});
    GameObject& block = engine->createObject("Obstaculo");
    block.transform().setPosition(truck->transform().position() + c.at);
    block.addComponent<BoxCollider>().size = c.size;
    drive(0.5f, {});
    const glm::vec3 p = cam.transform().position();
    EXPECT_FALSE(insideSomething(PhysicsWorld::of(*engine), p)) << c.what;
    EXPECT_TRUE(seesTheTruck(PhysicsWorld::of(*engine), chase)) << c.what;
    const glm::vec3 d = p - truck->transform().position();
    EXPECT_LT(glm::length(glm::vec2(d.x, d.z)), 12.5f) << c.what << ": pulled in";
    engine->destroy(block);
    drive(3.f, {});  // and back out once it is gone
    EXPECT_NEAR(cam.transform().position().z, truck->transform().position().z - 13.f, 0.3f) << c.what;
  }
}

}  // namespace
}  // namespace boleia::test

namespace boleia::test {
namespace {

// Swung round by `orbitYaw` it stands beside the truck and still looks at
// it; in a turn it looks ahead into the turn's side.
TEST_F(DriveFixture, ChaseCameraSwingsRoundTheTruckAndLooksIntoTurns) {
  GameObject& cam = engine->createObject("Camera");
  auto& chase = cam.addComponent<ChaseCamera>();
  chase.target = &truck->gameObject();
  chase.orbitYaw = 90.f;
  drive(0.5f, {});
  const glm::vec3 t0 = truck->transform().position();
  EXPECT_NEAR(cam.transform().position().x, t0.x - chase.followDistance, 0.05f) << "on the truck's left";
  EXPECT_NEAR(cam.transform().position().z, t0.z, 0.05f);
  EXPECT_GT(glm::dot(cam.transform().forward(), glm::vec3(1, 0, 0)), 0.9f);
  chase.orbitYaw = 0.f;
  EXPECT_NEAR(chase.turnLook, 0.f, 0.01f);
  // A right turn at speed, then a left one.
  for (const float steer : {3.f, -3.f}) {
    for (int i = 0; i < 400; ++i) {
      const float err = 30.f - truck->speedKmh;
      drive(step, DriverInput{std::clamp(err * 0.3f, -0.3f, 1.f), 0.f, steer});
    }
    EXPECT_GT(chase.turnLook * steer, 0.5f) << "steer " << steer;
    EXPECT_LE(std::abs(chase.turnLook), chase.maxTurnLook);
  }
}

}  // namespace
}  // namespace boleia::test
