/*
 * Checks that a garage camera and a city truck end up on poses taken from marker objects. Two
 * fixtures each build one scene by code, load it and run a frame; the builders store raw pointers
 * to the component under test, so those pointers mean nothing until the load has run. The tests
 * then press operations by name, step frames and compare world poses with the markers. The camera
 * needs sixty frames to arrive, while the truck is checked straight after the call.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/GameFixture.hpp"
#include "garage/CIDADEINICIAR.hpp"
#include "garage/CameraController.hpp"

namespace boleia::test {
namespace {

// The tolerance holds for each axis on its own, not for the distance between the points.
void expectNear(const glm::vec3& a, const glm::vec3& b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}
// Same orientation (q and -q are one rotation).
void expectSameRotation(const glm::quat& a, const glm::quat& b, float tol, const std::string& what) {
  // The dot product is the cosine of half the angle between the two, so it is flat near 1: a
  // tolerance of 1e-6 still admits about 0.16 degrees.
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.f, tol) << what;
}

// ---- garage camera ------------------------------------------------------------

class CameraTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    scenes->add("Garagem", [this](Engine&, Scene& s) {
      GameObject& rig = object("Pontos", nullptr, &s);
      // The parent is moved and turned so that a viewpoint's local and world poses differ; a move
      // that read the local pose would miss its target.
      rig.transform().setPosition({100, 0, 0});
      rig.transform().setEulerAngles({0, 90, 0});
      GameObject& cam = object("Camera", nullptr, &s);
      cam.transform().setPosition({0, 2, -8});
      camera = &add<CameraController>(cam);
      // The tests look viewpoints up by index, so the push order matters. Height, pitch and yaw
      // grow with k (height runs from 1 to 8), so stopping at a wrong viewpoint cannot pass.
      for (int k = 0; k < 15; ++k) {
        GameObject& p = object("Ponto" + std::to_string(k), &rig);
        p.transform().setLocalPosition({static_cast<float>(k), 1.f + 0.5f * static_cast<float>(k), -3.f});
        p.transform().setLocalEulerAngles({5.f * static_cast<float>(k), 20.f * static_cast<float>(k), 0});
        camera->cameraPositions.push_back(&p);
      }
    });
    ASSERT_TRUE(engine->loadSceneNow("Garagem"));
    frames(1);
  }
  Transform& cam() { return camera->transform(); }
  glm::vec3 viewpoint(int k) {
    return camera->cameraPositions[static_cast<std::size_t>(k)]->transform().position();
  }
  glm::quat viewRotation(int k) {
    return camera->cameraPositions[static_cast<std::size_t>(k)]->transform().rotation();
  }

  CameraController* camera = nullptr;
};

// The table fixes the numbering: names 1, 2, 5 and 12 go to the index one lower, the original
// position takes index 12, and 13 and 14 go to their own number.
TEST_F(CameraTest, EachButtonEndsExactlyOnItsViewpoint) {
  const struct {
    const char* op;
    int viewpoint;
  } cases[] = {{"MoveToPosition1", 0},         {"MoveToPosition5", 4},   {"MoveToPosition12", 11},
               {"MoveToOriginalPosition", 12}, {"MoveToPosition13", 13}, {"MoveToPosition14", 14},
               {"MoveToPosition2", 1}};
  for (const auto& c : cases) {
    call(*camera, c.op);
    // One second is 60 frames; the extra one absorbs rounding in the summed frame times. The
    // position is then compared exactly, so the move has to finish on the target itself and not
    // merely close to it.
    frames(61);
    EXPECT_EQ(cam().position(), viewpoint(c.viewpoint)) << c.op;
    expectSameRotation(cam().rotation(), viewRotation(c.viewpoint), 1e-6f, c.op);
  }
}

TEST_F(CameraTest, HalfASecondInTheCameraIsHalfway) {
  const glm::vec3 from = cam().position();
  const glm::quat fromRot = cam().rotation();
  call(*camera, "MoveToOriginalPosition");
  EXPECT_EQ(cam().position(), from) << "the first step writes the starting pose";
  // 30 of 60 frames give a fraction of 0.5, so position must be the plain midpoint and rotation
  // the slerp at 0.5, with no easing.
  frames(30);
  expectNear(cam().position(), (from + viewpoint(12)) * 0.5f, 1e-4f, "halfway");
  expectSameRotation(cam().rotation(), glm::slerp(fromRot, viewRotation(12), 0.5f), 1e-5f, "halfway");

  // Standing still while the time scale is 0 (after the step of the frame
  // that was already under way).
  engine->time().setTimeScale(0);
  frames(1);
  const glm::vec3 held = cam().position();
  frames(30);
  EXPECT_EQ(cam().position(), held);
  engine->time().setTimeScale(1);
  // About 29 frames of the move are left after 30 plus the one above; 32 leave room for a late
  // start when the scale returns.
  frames(32);
  EXPECT_EQ(cam().position(), viewpoint(12));
}

// A second press half-way runs beside the first; the camera follows the
// later move in every frame and ends on its target one second after it.
TEST_F(CameraTest, SecondPressHalfwayEndsOnItsTargetOneSecondLater) {
  const struct {
    const char* first;
    const char* second;
    int target;
  } cases[] = {{"MoveToOriginalPosition", "MoveToOriginalPosition", 12},
               {"MoveToOriginalPosition", "MoveToPosition13", 13},
               {"MoveToPosition14", "MoveToPosition1", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second);
    call(*camera, "MoveToPosition8");
    // 70 frames outlast a one-second move, so each case begins at rest on the same viewpoint.
    frames(70);
    call(*camera, c.first);
    frames(30);
    call(*camera, c.second);
    // Read after the second press and before any frame, this is the point the second move starts
    // from, part of the way along the first.
    const glm::vec3 start = cam().position();
    const glm::vec3 target = viewpoint(c.target);
    // The first move is due to end around k = 30. The expected line is the second move's alone,
    // k/60 of the way, so any frame in which the first move had the last word would fail.
    for (int k = 1; k <= 59; ++k) {
      frames(1);
      expectNear(cam().position(), start + (target - start) * (static_cast<float>(k) / 60.f), 1e-3f,
                 "frame " + std::to_string(k));
    }
    frames(2);
    EXPECT_EQ(cam().position(), target);
    expectSameRotation(cam().rotation(), viewRotation(c.target), 1e-6f, "end");
    frames(30);
    EXPECT_EQ(cam().position(), target) << "no move left running";
  }
}

// ---- city start points ----------------------------------------------------------

class CityTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    scenes->add("Cidade", [this](Engine&, Scene& s) {
      GameObject& markers = object("Cidades", nullptr, &s);
      // Markers and truck hang under parents with different offsets and turns, so copying a local
      // pose from marker to truck would put it in the wrong place.
      markers.transform().setPosition({500, 10, -200});
      markers.transform().setEulerAngles({0, 45, 0});
      GameObject& world = object("Mundo", nullptr, &s);
      world.transform().setPosition({-3, 0, 7});
      world.transform().setEulerAngles({0, -30, 0});
      truck = &object("Caminhao", &world);
      truck->transform().setLocalPosition({1, 0.5f, 2});
      city = &add<CIDADEINICIAR>(object("Seletor", nullptr, &s));
      for (int k = 0; k < 10; ++k) {
        GameObject& m = object("Cidade" + std::to_string(k), &markers);
        m.transform().setLocalPosition({40.f * static_cast<float>(k), 0.25f * static_cast<float>(k), -15.f});
        m.transform().setLocalEulerAngles({0, 36.f * static_cast<float>(k), 2.f});
        city->localcidades.push_back(&m);
      }
      city->caminhao = truck;
    });
    ASSERT_TRUE(engine->loadSceneNow("Cidade"));
    frames(1);
  }
  CIDADEINICIAR* city = nullptr;
  GameObject* truck = nullptr;
};

TEST_F(CityTest, EachCityButtonPutsTheTruckOnItsMarkersWorldPose) {
  // City operations use the marker index unchanged, unlike the low camera numbers. Each step moves
  // the truck from another city, so a call that did nothing would be caught.
  for (int k = 9; k >= 0; --k) {
    const std::string op = "ircidade" + std::to_string(k);
    const Transform& marker = city->localcidades[static_cast<std::size_t>(k)]->transform();
    call(*city, op);
    expectNear(truck->transform().position(), marker.position(), 1e-3f, op);
    expectSameRotation(truck->transform().rotation(), marker.rotation(), 1e-5f, op);
    const glm::vec3 pos = truck->transform().position();
    const glm::quat rot = truck->transform().rotation();
    frames(1);
    call(*city, op);
    // The second press is compared exactly, so the pose must be set outright; adding an offset to
    // the current one would drift.
    EXPECT_EQ(truck->transform().position(), pos) << op << ": pressed twice, same pose";
    EXPECT_EQ(truck->transform().rotation(), rot) << op;
  }
  // Hanging the truck under a marker would also give the right world pose, hence the separate
  // check of its parent.
  EXPECT_EQ(truck->parent()->name(), "Mundo") << "the truck stays where the scene put it";
}

}  // namespace
}  // namespace boleia::test
