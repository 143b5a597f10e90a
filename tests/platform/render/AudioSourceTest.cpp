/*
 * Drives one AudioSource through a real Engine and judges playback by its position, playing state
 * and computed volume, not by sound output. Every test starts with a fresh engine, scene and
 * source holding a one-second clip. Clip time passes only while advance() runs frames, so the
 * results do not depend on how fast the machine is.
 */
#include "platform/audio/AudioSource.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Engine.hpp"

namespace boleia {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    e.log().setConsoleLevel(LogLevel::Error);
    e.createScene("t");
    object = &e.createObject("Buzina");
    source = &object->addComponent<AudioSource>();
    source->setClip(std::make_shared<AudioClip>("buzina", 1.0));
  }
  void advance(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame, so a quotient just under a whole
    // number does not lose one: 0.9 s gives 54 frames, 0.15 s gives 9.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) e.frame(kFrame);
  }
  Engine e;
  GameObject* object = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotStopsAfterItsLengthInRealTimeEvenWhilePaused) {
  source->play();
  advance(0.9);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.9, 1e-6);
  e.time().setTimeScale(0);  // the game is paused; sound goes on
  advance(0.15);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
  source->setLoop(true);  // a finished sound does not come back
  EXPECT_FALSE(source->isPlaying());

  source->play();  // from the start again
  advance(0.5);
  source->play();
  // 0.5 s and 0.9 s make 1.4 s, past the clip's end: still playing here means the second play()
  // restarted it.
  advance(0.9);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopPlaysOnAndEndsItsRoundWhenLoopingIsTurnedOff) {
  source->setLoop(true);
  source->play();
  advance(2.25);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.25, 1e-6);
  source->setLoop(false);
  // From 0.25 s this reaches 0.95 s, still inside the round; the next 0.1 s crosses the end.
  advance(0.7);
  EXPECT_TRUE(source->isPlaying());
  advance(0.1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchIsPlaybackSpeed) {
  source->setPitch(2);
  source->play();
  advance(0.45);
  EXPECT_TRUE(source->isPlaying());
  source->setPitch(0.5f);  // from 0.9 s of the clip on, at half speed
  // The 0.1 s of clip left now lasts 0.2 s: this step reaches 0.975 s, the next passes 1.0.
  advance(0.15);
  EXPECT_TRUE(source->isPlaying());
  advance(0.1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SwitchingOffStopsAndPlayOnAwakeStartsOnEnable) {
  source->play();
  object->setActive(false);
  EXPECT_FALSE(source->isPlaying());
  object->setActive(true);
  EXPECT_FALSE(source->isPlaying());

  source->playOnAwake = true;
  source->setEnabled(false);
  source->setEnabled(true);
  EXPECT_TRUE(source->isPlaying());

  source->setClip(std::make_shared<AudioClip>("outra", 3.0));  // a new clip stops the old one
  EXPECT_FALSE(source->isPlaying());
  source->setClip(nullptr);
  source->play();  // nothing to play
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, EffectiveVolumeIsClampedVolumeTimesMasterVolume) {
  source->setVolume(1.7f);
  EXPECT_FLOAT_EQ(source->volume(), 1);
  source->setVolume(0.5f);
  e.audio().masterVolume = 0.4f;
  EXPECT_FLOAT_EQ(source->effectiveVolume(), 0.2f);
  source->mute = true;
  EXPECT_FLOAT_EQ(source->effectiveVolume(), 0);
}

}  // namespace
}  // namespace boleia
