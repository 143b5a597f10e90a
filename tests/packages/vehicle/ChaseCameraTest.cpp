#include <gtest/gtest.h>

#include "DriveFixture.hpp"
#include "packages/vehicle/ChaseCamera.hpp"

namespace boleia::test {
namespace {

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
  EXPECT_GE(cam.transform().position().y, 7.f + chase.groundClearance - 1e-3f);
}

}  // namespace
}  // namespace boleia::test
