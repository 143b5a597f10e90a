/*
 * Runs the truck's two mirror cameras through frames of fixed length and counts how often each one
 * draws. The component draws the cameras by hand at its own rate, into textures that the mirror
 * materials show while the mirrors are on. Switching the mirrors changes surfaces and materials at
 * once, while drawing waits for the next scheduled refresh. The tests set every reference in build
 * and adjust fields only afterwards, so the first frame starts a fully wired component.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/GameFixture.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Texture.hpp"
#include "vehicle/VehicleMirrors.hpp"

namespace boleia::test {
namespace {

class Mirrors : public GameFixture {
 protected:
  void build(bool on, float rate = 15.f) {
    engine->createScene("Estrada", 0);
    GameObject& truck = object("Caminhao");
    left = &object("CameraEsquerda", &truck).addComponent<Camera>();
    right = &object("CameraDireita", &truck).addComponent<Camera>();
    leftObj = &object("EspelhoEsquerdo", &truck);
    rightObj = &object("EspelhoDireito", &truck);
    mirrors = &add<VehicleMirrors>(truck);
    mirrors->mirrorEnabled = on;
    mirrors->renderFramerate = rate;
    mirrors->leftCam = left;
    mirrors->rightCam = right;
    mirrors->leftTexture = std::make_shared<Texture>(4, 2);
    mirrors->rightTexture = std::make_shared<Texture>(4, 2);
    mirrors->LeftMat = std::make_shared<Material>("EspelhoEsq");
    mirrors->RightMat = std::make_shared<Material>("EspelhoDir");
    mirrors->leftMirrorObj = leftObj;
    mirrors->rightMirrorObj = rightObj;
  }
  void at50(int n) {
    for (int i = 0; i < n; ++i) engine->frame(0.02);
  }
  Camera* left = nullptr;
  Camera* right = nullptr;
  GameObject* leftObj = nullptr;
  GameObject* rightObj = nullptr;
  VehicleMirrors* mirrors = nullptr;
};

TEST_F(Mirrors, StartDrawsOnceAndThenEveryFourthFrameAt50Fps) {
  build(true);
  at50(1);
  EXPECT_FALSE(left->enabled()) << "mirror cameras draw only by hand";
  EXPECT_EQ(left->renderCount(), 1u);
  EXPECT_EQ(right->renderCount(), 1u);
  EXPECT_EQ(mirrors->LeftMat->mainTexture(), mirrors->leftTexture);
  EXPECT_TRUE(left->targetTexture == mirrors->leftTexture);
  // 0.02 s frames against 1/15 s: the fourth frame's elapsed reaches it, the
  // excess is dropped.
  at50(40);
  // One draw at the start plus 40 / 4 = 10 refreshes. Carrying the excess over would give about
  // 0.8 s * 15 = 12 refreshes instead.
  EXPECT_EQ(left->renderCount(), 11u);
  EXPECT_EQ(right->renderCount(), 11u);
}

TEST_F(Mirrors, PausedMirrorsNeitherRefreshNorCountTime) {
  build(true);
  // Two frames stop short of the first scheduled refresh, so the pause falls inside an interval.
  at50(2);
  const float before = mirrors->elapsed;
  const auto count = left->renderCount();
  engine->time().setTimeScale(0.f);
  at50(20);
  EXPECT_EQ(left->renderCount(), count);
  EXPECT_EQ(mirrors->elapsed, before);
}

// The interval is one over the rate. Rate 0 makes it infinite, which elapsed time never reaches,
// leaving only the draw at the start. Rate -5 makes it -0.2 s, which any elapsed time exceeds, so
// ten frames add ten draws.
TEST_F(Mirrors, RateZeroNeverRefreshesAndNegativeRefreshesEveryFrame) {
  build(true, 0.f);
  at50(20);
  EXPECT_EQ(left->renderCount(), 1u);
  EXPECT_EQ(mirrors->frameTime, std::numeric_limits<float>::infinity());
  mirrors->renderFramerate = -5.f;
  at50(10);
  EXPECT_EQ(left->renderCount(), 11u);
  EXPECT_LT(mirrors->frameTime, 0.f);
}

TEST_F(Mirrors, SwitchAppliesAtOnceAndSetEnableOnlyStopsTheRefreshes) {
  build(false);
  at50(1);
  EXPECT_FALSE(leftObj->activeSelf());
  EXPECT_EQ(mirrors->LeftMat->mainTexture(), nullptr);
  EXPECT_EQ(left->renderCount(), 0u);
  call(*mirrors, "SwitchMirror");
  EXPECT_TRUE(leftObj->activeSelf());
  EXPECT_TRUE(rightObj->activeSelf());
  EXPECT_EQ(mirrors->RightMat->mainTexture(), mirrors->rightTexture);
  EXPECT_EQ(left->renderCount(), 0u) << "the next refresh comes on schedule";
  at50(4);
  EXPECT_EQ(left->renderCount(), 1u);
  // Only the kind is set; the test relies on the value of a new Arg being false.
  Arg off;
  off.kind = ArgKind::Bool;
  call(*mirrors, "SetEnableMirror", off);
  at50(20);
  EXPECT_EQ(left->renderCount(), 1u);
  EXPECT_TRUE(leftObj->activeSelf()) << "surfaces keep their state";
  EXPECT_EQ(mirrors->LeftMat->mainTexture(), mirrors->leftTexture);
}

TEST_F(Mirrors, MissingSurfacesAreSkippedAndTargetsFollowQuality) {
  build(false);
  // With one surface missing, the switch must still reach the material behind it.
  mirrors->leftMirrorObj = nullptr;
  at50(1);
  call(*mirrors, "SwitchMirror");
  EXPECT_EQ(mirrors->LeftMat->mainTexture(), mirrors->leftTexture);
  // A new quality level takes effect in the next frame, when the target grows to 512 high and
  // twice as wide.
  engine->quality().setLevel(5);
  at50(1);
  EXPECT_EQ(mirrors->leftTexture->height(), 512);
  EXPECT_EQ(mirrors->leftTexture->width(), 1024);
  EXPECT_TRUE(mirrors->leftTexture->isRenderTarget());
}

}  // namespace
}  // namespace boleia::test
