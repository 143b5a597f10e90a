/*
 * Drives coroutine sequences through real engine frames and checks when each kind of wait resumes
 * and what ends a sequence. Stepper's coroutines append to steps as they pass each point, so the
 * vector shows how far each one got. The fixture supplies one engine, one scene and one Stepper,
 * and the tests advance time through frames().
 */
#include <gtest/gtest.h>

#include "Recorder.hpp"
#include "platform/core/Engine.hpp"

namespace boleia::test {
namespace {

struct Stepper : Component {
  std::vector<std::string> steps;

  Sequence waitSeconds(float s) {
    steps.push_back("begin");
    co_await wait::seconds(s);
    steps.push_back("after-wait");
  }
  Sequence everyFrame(int n) {
    for (int i = 0; i < n; ++i) {
      // The entry goes in before the wait, so starting the sequence already gives one "frame", and
      // n entries need n - 1 resumes.
      steps.push_back("frame");
      co_await wait::nextFrame();
    }
  }
  Sequence endOfFrame() {
    co_await wait::endOfFrame();
    steps.push_back("end-of-frame");
  }
  Sequence switchOffOwnObject() {
    co_await wait::nextFrame();
    steps.push_back("switching off");
    gameObject().setActive(false);
    // Deactivation does not cut the running step short. The coroutine goes on to its next co_await
    // and is not resumed from there.
    steps.push_back("still running this step");
    co_await wait::nextFrame();
    steps.push_back("never");
  }
  Sequence throws() {
    co_await wait::nextFrame();
    throw std::runtime_error("sequence broke");
  }
};

struct SequenceTest : ::testing::Test {
  Engine engine;
  Stepper* stepper = nullptr;
  void SetUp() override {
    engine.log().setCapture(true);
    engine.createScene("s");
    stepper = &engine.createObject("stepper").addComponent<Stepper>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
};

TEST_F(SequenceTest, FirstStepRunsAtStartAndTimedWaitUsesScaledTime) {
  stepper->startSequence(stepper->waitSeconds(0.5f));
  EXPECT_EQ(stepper->steps, std::vector<std::string>{"begin"});
  frames(29);  // 29/60 s < 0.5 s
  EXPECT_EQ(stepper->steps.size(), 1u);
  // The 30th frame reaches 0.5 s. The resumed coroutine then runs to its end, so no sequence is
  // left.
  frames(1);
  EXPECT_EQ(stepper->steps.back(), "after-wait");
  EXPECT_EQ(stepper->runningSequences(), 0u);
}

TEST_F(SequenceTest, TimeScaleZeroHoldsTimedWaitsButNotFrameWaits) {
  stepper->startSequence(stepper->waitSeconds(0.1f));
  stepper->startSequence(stepper->everyFrame(3));
  engine.time().setTimeScale(0);
  frames(100);
  EXPECT_EQ(std::count(stepper->steps.begin(), stepper->steps.end(), "frame"), 3);
  EXPECT_EQ(std::count(stepper->steps.begin(), stepper->steps.end(), "after-wait"), 0);
  engine.time().setTimeScale(1);
  // The wait gained nothing during the 100 frames at scale 0, so it needs its full 0.1 s now: 6/60
  // s.
  frames(6);
  EXPECT_EQ(std::count(stepper->steps.begin(), stepper->steps.end(), "after-wait"), 1);
}

TEST_F(SequenceTest, NextFrameResumesOncePerFrameAndEndOfFrameInTheSameFrame) {
  struct Starter : Component {
    Stepper* s = nullptr;
    void update() override {
      if (engine().time().frameCount() == 2) {
        s->startSequence(s->endOfFrame());
        s->startSequence(s->everyFrame(2));
      }
    }
  };
  engine.createObject("starter").addComponent<Starter>().s = stepper;
  frames(2);
  EXPECT_EQ(stepper->steps, (std::vector<std::string>{"frame", "end-of-frame"}))
      << "a wait begun in a frame's update does not resume in that frame";
  frames(1);
  EXPECT_EQ(stepper->steps.size(), 3u);
}

TEST_F(SequenceTest, OwnerStopsOneOrAll) {
  const SequenceId a = stepper->startSequence(stepper->everyFrame(100));
  stepper->startSequence(stepper->waitSeconds(0.05f));
  EXPECT_EQ(stepper->runningSequences(), 2u);
  stepper->stopSequence(a);
  EXPECT_EQ(stepper->runningSequences(), 1u);
  stepper->stopAllSequences();
  EXPECT_EQ(stepper->runningSequences(), 0u);
  frames(10);
  // Each sequence ran its first step on starting. Ten frames would be enough for the 0.05 s wait
  // (10/60 s is about 0.17 s), so the missing "after-wait" shows that the stop held.
  EXPECT_EQ(stepper->steps, (std::vector<std::string>{"frame", "begin"}));
}

TEST_F(SequenceTest, DeactivatingOrDestroyingTheObjectEndsItsSequences) {
  stepper->startSequence(stepper->everyFrame(100));
  stepper->gameObject().setActive(false);
  EXPECT_EQ(stepper->runningSequences(), 0u);
  stepper->gameObject().setActive(true);
  frames(3);
  EXPECT_EQ(stepper->steps.size(), 1u) << "a stopped sequence does not resume on reactivation";

  stepper->startSequence(stepper->everyFrame(100));
  engine.destroy(stepper->gameObject());
  frames(1);
  EXPECT_EQ(engine.sequences().liveCount(), 0u);
}

TEST_F(SequenceTest, SequenceMaySwitchOffItsOwnObject) {
  stepper->startSequence(stepper->switchOffOwnObject());
  frames(3);
  EXPECT_EQ(stepper->steps, (std::vector<std::string>{"switching off", "still running this step"}));
  EXPECT_EQ(engine.sequences().liveCount(), 0u);
}

TEST_F(SequenceTest, ThrowingStepIsLoggedAndEndsOnlyThatSequence) {
  stepper->startSequence(stepper->throws());
  stepper->startSequence(stepper->everyFrame(3));
  // The throwing sequence fails on its first resume, while the other still gets the two resumes it
  // needs for three entries.
  frames(4);
  EXPECT_TRUE(engine.log().contains("sequence broke"));
  EXPECT_EQ(std::count(stepper->steps.begin(), stepper->steps.end(), "frame"), 3);
}

TEST_F(SequenceTest, InactiveObjectCannotStartSequences) {
  stepper->gameObject().setActive(false);
  // Calling everyFrame(1) only creates the coroutine, and its body waits for startSequence to run
  // it. A refused start therefore leaves steps empty.
  EXPECT_FALSE(stepper->startSequence(stepper->everyFrame(1)).valid());
  EXPECT_TRUE(stepper->steps.empty());
}

}  // namespace
}  // namespace boleia::test
