/*
 * Plays the horn button through presses and releases and checks both its sound and its scale over
 * time. A press starts the sound and shrinks the button; a release leaves the sound a 0.05 s tail,
 * after which it stops and the button springs back. Every test calls build first, since it creates
 * the button and runs the frame that starts the component.
 */
#include <gtest/gtest.h>

#include "game/GameFixture.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "vehicle/HornTutorial.hpp"

namespace boleia::test {
namespace {

// At 0.01 s a frame, step(n) covers n hundredths of a second, fine enough to stop on either side
// of the 0.05 s tail.
constexpr double kDt = 0.01;

class Horn : public GameFixture {
 protected:
  // The scale is set before the component's first frame, because that is the resting scale it
  // records and later returns to.
  void build(double clipSeconds, bool loop, glm::vec3 scale = glm::vec3(1.f)) {
    engine->createScene("Estrada", 0);
    button = &object("Buzina");
    button->transform().setLocalScale(scale);
    button->addComponent<Button>();
    sound = &button->addComponent<AudioSource>();
    sound->setClip(std::make_shared<AudioClip>("buzina", clipSeconds));
    sound->setLoop(loop);
    horn = &add<HornTutorial>(*button);
    horn->hornSound = sound;
    step();
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) engine->frame(kDt);
  }
  glm::vec3 scale() const { return button->transform().localScale(); }
  GameObject* button = nullptr;
  AudioSource* sound = nullptr;
  HornTutorial* horn = nullptr;
};

TEST_F(Horn, ATapStillSoundsForTheTailThenTheButtonSpringsBack) {
  build(10.0, true);
  pressWidget(*button);
  EXPECT_TRUE(sound->isPlaying());
  step();
  releaseWidget(*button);
  EXPECT_TRUE(horn->stopPending);
  step(4);  // 0.04 s of the 0.05 s tail
  EXPECT_TRUE(sound->isPlaying());
  // Six frames since the release make 0.06 s, just past the tail.
  step(2);
  EXPECT_FALSE(sound->isPlaying());
  EXPECT_FALSE(horn->stopPending);
  step(20);
  EXPECT_EQ(scale(), glm::vec3(1.f));
}

// A button at scale 2 shrinks to 0.9, not to 1.8. Its depth of 3 becomes 1 and stays there after
// the spring-back, so the resting scale is not fully restored.
TEST_F(Horn, PressedScaleIsAbsoluteWithDepthOneReachedInATenthOfASecond) {
  build(10.0, true, {2.f, 2.f, 3.f});
  EXPECT_EQ(horn->initialHornScale, glm::vec3(2.f, 2.f, 3.f));
  pressWidget(*button);
  step(12);
  EXPECT_NEAR(scale().x, 0.9f, 1e-6f);
  EXPECT_NEAR(scale().y, 0.9f, 1e-6f);
  EXPECT_EQ(scale().z, 1.f) << "depth goes to 1 whatever was passed";
  releaseWidget(*button);
  step(30);
  EXPECT_EQ(scale(), glm::vec3(2.f, 2.f, 1.f));
}

TEST_F(Horn, ASoundEndingWhileHeldSpringsTheButtonBackAndTheReleaseDoesNothing) {
  build(0.15, false);
  pressWidget(*button);
  step(16);  // the clip has ended at 0.15 s
  EXPECT_FALSE(sound->isPlaying());
  step(10);  // next check at 0.2 s starts the spring-back
  step(15);
  EXPECT_EQ(scale(), glm::vec3(1.f));
  releaseWidget(*button);
  EXPECT_FALSE(horn->stopPending);
}

TEST_F(Horn, APressDuringTheTailIsIgnoredAndAPressAfterItWorks) {
  build(10.0, true);
  pressWidget(*button);
  step(3);
  releaseWidget(*button);
  step(2);
  // A restart would put the playing position back near zero, below the one noted here.
  const double position = sound->time();
  pressWidget(*button);
  EXPECT_GE(sound->time(), position) << "not restarted";
  step(5);
  EXPECT_FALSE(sound->isPlaying());
  pressWidget(*button);
  EXPECT_TRUE(sound->isPlaying());
}

TEST_F(Horn, APressDuringASpringBackShrinksFromTheScaleReached) {
  build(10.0, true);
  pressWidget(*button);
  step(15);
  releaseWidget(*button);
  step(7);  // stopped at 0.05 s, springing back for 0.02 s
  const glm::vec3 reached = scale();
  // Both bounds make sure the second press really lands in the middle of the spring-back.
  ASSERT_GT(reached.x, 0.9f);
  ASSERT_LT(reached.x, 1.f);
  pressWidget(*button);
  EXPECT_LT(scale().x, reached.x) << "shrinks again from where it was";
  step(15);
  EXPECT_NEAR(scale().x, 0.9f, 1e-6f);
}

}  // namespace
}  // namespace boleia::test
