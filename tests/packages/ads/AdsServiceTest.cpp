/*
 * Drives the ads service by hand, without an engine: advance() is its only clock, so loads,
 * countdowns and closing times are exact to the frame. An ad goes from load through the delay to
 * loaded or failed, show() uses it up, and a rewarded video that reaches its end queues a reward.
 * Rewards arrive on a worker thread, so the tests call waitForDeliveries() before they count them.
 * The lifetime tests hold a handler open with promises to check that removal and destruction wait
 * for it.
 */
#include "packages/ads/AdsService.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/Log.hpp"

namespace boleia::ads {
namespace {

using namespace std::chrono_literals;

constexpr auto kWait = 5s;  // generous upper bound; deliveries take microseconds

// Records what the reward event delivered, from whichever thread it comes.
struct RewardLog {
  // Guards the three vectors, which the worker fills while the test thread may be reading.
  std::mutex mutex;
  // The three vectors grow together under one lock, so index i is the same delivery in each of
  // them.
  std::vector<std::thread::id> threads;
  std::vector<Reward> rewards;
  std::vector<void*> senders;

  // The returned handler keeps a pointer to this log, so the log has to outlive the last delivery.
  // Tests with a local log wait for deliveries before it goes out of scope, or declare it outside
  // the service's block.
  RewardHandler handler() {
    return [this](void* sender, const Reward& reward) {
      std::lock_guard lock(mutex);
      threads.push_back(std::this_thread::get_id());
      rewards.push_back(reward);
      senders.push_back(sender);
    };
  }
  // Takes the mutex, which is not recursive: a test that already holds it must read rewards.size()
  // instead, as the ones checking threads and senders do.
  std::size_t count() {
    std::lock_guard lock(mutex);
    return rewards.size();
  }
};

class AdsServiceTest : public ::testing::Test {
 protected:
  // The base settings that single tests copy and change. Static, so that it can be called while
  // the ads member is being initialised.
  static AdsSettings quick() {
    AdsSettings s;
    s.loadDelay = 1.0;
    s.videoSeconds = 15;
    s.interstitialSeconds = 5;
    s.seed = 7;
    return s;
  }

  // Runs `seconds` in frames of 1/60 s, as the engine would.
  void run(double seconds) {
    // Adding 0.5 rounds to the nearest frame. 15 - 1/60 seconds means 899 frames, but the product
    // may come out just under 899 and a plain cast would then drop one.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) ads.advance(1.0 / 60);
  }

  // Loads the shared video and shows it.
  void showVideo() {
    ads.rewardedVideo().load(AdRequest{}, "video-unit");
    ads.advance(ads.settings().loadDelay);
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(ads.rewardedVideo().show());
  }

  // Declared before ads, which holds a pointer to it, so the service is destroyed first.
  Log log;
  AdsService ads{quick(), &log};
};

TEST_F(AdsServiceTest, LoadsCompleteOnlyAfterTheDelayHasBeenAdvanced) {
  auto banner = ads.createBanner("banner-unit");
  auto interstitial = ads.createInterstitial("inter-unit");
  RewardedVideo& video = ads.rewardedVideo();
  banner->load(AdRequest{});
  interstitial->load(AdRequest{});
  video.load(AdRequest{}, "video-unit");

  EXPECT_EQ(interstitial->loadState(), LoadState::Loading);
  ads.advance(0.5);
  ads.advance(-3);  // bad frame times do not move time
  ads.advance(std::nan(""));
  EXPECT_FALSE(banner->loaded());
  EXPECT_FALSE(interstitial->isLoaded());
  EXPECT_FALSE(video.isLoaded());
  // 29 frames, which with the 0.5 s above leaves the loads one frame short of their delay.
  run(0.5 - 1.0 / 60);
  EXPECT_FALSE(interstitial->isLoaded());
  // Repeated sums of 1/60 need not reach exactly 1.0 in floating point, yet the loads have to
  // complete on this very frame.
  ads.advance(1.0 / 60);  // the 60th frame of the second
  EXPECT_TRUE(banner->loaded());
  EXPECT_TRUE(interstitial->isLoaded());
  EXPECT_TRUE(video.isLoaded());
}

TEST_F(AdsServiceTest, NoFillFailsEveryLoadAndALaterLoadCanSucceed) {
  AdsSettings s = quick();
  s.fillRate = 0;
  ads.setSettings(s);
  auto banner = ads.createBanner("banner-unit");
  auto interstitial = ads.createInterstitial("inter-unit");
  banner->load(AdRequest{});
  interstitial->load(AdRequest{});
  ads.rewardedVideo().load(AdRequest{}, "video-unit");
  ads.advance(1.0);
  EXPECT_EQ(banner->loadState(), LoadState::Failed);
  EXPECT_EQ(interstitial->loadState(), LoadState::Failed);
  EXPECT_EQ(ads.rewardedVideo().loadState(), LoadState::Failed);
  EXPECT_FALSE(banner->visible());
  EXPECT_FALSE(interstitial->show());
  EXPECT_FALSE(ads.rewardedVideo().show());
  EXPECT_FALSE(ads.showing());

  // The same interstitial and video objects are used again: a failed load leaves them ready for
  // another one.
  s.fillRate = 1;
  ads.setSettings(s);
  interstitial->load(AdRequest{});
  ads.rewardedVideo().load(AdRequest{}, "video-unit");
  ads.advance(1.0);
  EXPECT_TRUE(interstitial->isLoaded());
  EXPECT_TRUE(ads.rewardedVideo().isLoaded());

  // An ad unit without an id never fills.
  auto nameless = ads.createInterstitial("");
  nameless->load(AdRequest{});
  ads.advance(1.0);
  EXPECT_EQ(nameless->loadState(), LoadState::Failed);
}

// The fill outcomes of a run of loads for a seed and fill rate.
std::vector<bool> fillSequence(unsigned seed, double fillRate, int loads) {
  AdsSettings s;
  s.seed = seed;
  s.fillRate = fillRate;
  s.loadDelay = 0;
  // A fresh service for each call makes the sequence depend on the arguments alone, which is what
  // lets two calls with seed 42 be compared.
  AdsService ads(s);
  std::vector<bool> out;
  for (int i = 0; i < loads; ++i) {
    // A new interstitial for each load, since one that is already loaded ignores load() and would
    // take no new outcome.
    auto interstitial = ads.createInterstitial("inter-unit");
    interstitial->load(AdRequest{});
    // Even with no delay a load settles in advance(), not inside load(), so a step of zero seconds
    // is still needed.
    ads.advance(0);
    out.push_back(interstitial->isLoaded());
  }
  return out;
}

TEST(AdsFillRateTest, PartialFillIsSeededAndNearTheRate) {
  const auto a = fillSequence(42, 0.5, 400);
  EXPECT_EQ(a, fillSequence(42, 0.5, 400));
  EXPECT_NE(a, fillSequence(43, 0.5, 400));
  const auto filled = std::count(a.begin(), a.end(), true);
  // 400 loads at rate 0.5 give 200 fills on average with a standard deviation of 10, so 140 to 260
  // is six deviations each way. At 0.9 the average is 360 and the deviation 6, which puts 320 well
  // below. The seeds are fixed, so the outcome does not vary between runs.
  EXPECT_GT(filled, 140);
  EXPECT_LT(filled, 260);
  const auto mostly = fillSequence(42, 0.9, 400);
  EXPECT_GT(std::count(mostly.begin(), mostly.end(), true), 320);
}

TEST_F(AdsServiceTest, BannerShowsOnceLoadedUntilHiddenAndDestroyIsFinal) {
  auto banner = ads.createBanner("banner-unit");
  EXPECT_EQ(banner->position(), AdPosition::Top);
  EXPECT_EQ(banner->size(), AdSize::Banner);
  banner->load(AdRequest{});
  banner->show();
  EXPECT_FALSE(banner->visible());  // nothing to show yet
  ads.advance(1.0);
  EXPECT_TRUE(banner->visible());
  banner->hide();
  EXPECT_FALSE(banner->visible());
  banner->show();
  EXPECT_TRUE(banner->visible());

  // Hidden while loading stays hidden when the ad arrives.
  auto other = ads.createBanner("banner-unit");
  other->load(AdRequest{});
  other->hide();
  ads.advance(1.0);
  EXPECT_TRUE(other->loaded());
  EXPECT_FALSE(other->visible());

  banner->destroy();
  EXPECT_TRUE(banner->destroyed());
  EXPECT_FALSE(banner->visible());
  // After destroy() both calls are ignored, even though the test still holds the handle and a full
  // load delay passes.
  banner->show();
  banner->load(AdRequest{});
  ads.advance(1.0);
  EXPECT_FALSE(banner->visible());
  // The destroyed banner has left the service's list while its handle lives on; only the hidden
  // one remains.
  ASSERT_EQ(ads.banners().size(), 1u);
  EXPECT_EQ(ads.banners()[0], other);
}

TEST_F(AdsServiceTest, BannerLetGoWithoutDestroyStaysOnScreen) {
  std::weak_ptr<BannerView> weak;
  {
    auto banner = ads.createBanner("banner-unit");
    banner->load(AdRequest{});
    weak = banner;
  }
  ads.advance(1.0);
  // The test's handle is gone, so the service's own reference is what keeps the banner alive and
  // lets its load finish.
  ASSERT_EQ(ads.banners().size(), 1u);
  EXPECT_TRUE(ads.banners()[0]->visible());
  // Destroying through the service's own reference is safe.
  ads.banners()[0]->destroy();
  EXPECT_TRUE(ads.banners().empty());
  EXPECT_TRUE(weak.expired());
}

// Every scene's ads manager makes a banner and hides it outside the first
// scene; once the scene is gone nothing can show that banner again. Such
// banners go when the next one is made (after their load has settled), so a
// thousand scene loads keep a handful, not a thousand; one shown or still
// held stays.
TEST_F(AdsServiceTest, HiddenBannersLetGoAreDroppedWhenTheNextOneIsMade) {
  auto shown = ads.createBanner("menu-unit");
  shown->load(AdRequest{});
  { ads.createBanner("shown-let-go")->load(AdRequest{}); }
  // Hidden like the scene banners below, but with its handle kept, so only the handle can be the
  // reason it survives.
  auto heldHidden = ads.createBanner("held-unit");
  heldHidden->hide();
  for (int scene = 0; scene < 1000; ++scene) {
    auto banner = ads.createBanner("scene-unit");
    banner->load(AdRequest{});
    banner->hide();
    ads.advance(0.25);  // four scenes a second: some loads are still running
  }
  // Three banners stay for good: the shown one, the one shown and let go, and the held one. A load
  // takes four steps of 0.25 s, so when a scene makes its banner the previous three are still
  // loading and everything older is dropped. That makes 3 + 4 = 7, and the limit of 9 leaves some
  // slack.
  EXPECT_LE(ads.banners().size(), 9u);
  auto held = [&](const std::shared_ptr<BannerView>& b) {
    return std::find(ads.banners().begin(), ads.banners().end(), b) != ads.banners().end();
  };
  EXPECT_TRUE(held(shown));
  EXPECT_TRUE(held(heldHidden));
  EXPECT_EQ(std::count_if(ads.banners().begin(), ads.banners().end(),
                          [](const auto& b) { return b->unitId() == "shown-let-go" && b->visible(); }),
            1);
}

TEST_F(AdsServiceTest, InterstitialIsUsedUpByShowRunsItsTimeAndCanBeReloaded) {
  auto interstitial = ads.createInterstitial("inter-unit");
  EXPECT_FALSE(interstitial->show());
  interstitial->load(AdRequest{});
  ads.advance(1.0);
  ASSERT_TRUE(interstitial->show());
  // show() takes the loaded ad, so a second show() fails until another load has completed, even on
  // the same object.
  EXPECT_FALSE(interstitial->isLoaded());
  EXPECT_FALSE(interstitial->show());

  auto shown = ads.showing();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->kind, AdKind::Interstitial);
  EXPECT_DOUBLE_EQ(shown->secondsLeft, 5);
  EXPECT_DOUBLE_EQ(shown->duration, 5);
  EXPECT_TRUE(shown->closable);

  // The state of the next load is separate from the ad on view: this load completes after 1 s,
  // during the 2 s run, while the countdown goes on to 3.
  interstitial->load(AdRequest{});  // the next one loads while this one runs
  run(2);
  ASSERT_TRUE(ads.showing());
  EXPECT_NEAR(ads.showing()->secondsLeft, 3, 1e-9);
  EXPECT_TRUE(interstitial->isLoaded());
  run(3);
  EXPECT_FALSE(ads.showing());
  EXPECT_TRUE(interstitial->show());
}

TEST_F(AdsServiceTest, OnlyOneFullScreenAdAtATime) {
  auto interstitial = ads.createInterstitial("inter-unit");
  interstitial->load(AdRequest{});
  ads.rewardedVideo().load(AdRequest{}, "video-unit");
  ads.advance(1.0);
  ASSERT_TRUE(interstitial->show());
  // A refused show() must leave the loaded video in place, since it is shown below without another
  // load once the interstitial is closed.
  EXPECT_FALSE(ads.rewardedVideo().show());
  EXPECT_TRUE(ads.rewardedVideo().isLoaded());  // not used up
  EXPECT_EQ(ads.showing()->kind, AdKind::Interstitial);
  EXPECT_TRUE(ads.close());
  EXPECT_TRUE(ads.rewardedVideo().show());
  EXPECT_EQ(ads.showing()->kind, AdKind::RewardedVideo);
}

TEST_F(AdsServiceTest, VideoRunToItsEndRaisesTheRewardOnceOnAWorkerThread) {
  RewardLog got;
  ads.rewardedVideo().addRewardHandler(got.handler());
  showVideo();
  EXPECT_FALSE(ads.rewardedVideo().isLoaded());

  run(15 - 1.0 / 60);
  // Waiting before a check for zero matters: otherwise a reward raised too early could still be in
  // the queue and go unnoticed.
  ASSERT_TRUE(ads.waitForDeliveries(kWait));
  EXPECT_EQ(got.count(), 0u);
  ASSERT_TRUE(ads.showing());
  ads.advance(1.0 / 60);  // the last frame of the 15 s
  EXPECT_FALSE(ads.showing());
  ASSERT_TRUE(ads.waitForDeliveries(kWait));
  // Time goes on after the video has ended, to show that the end is not reported a second time.
  run(20);
  ASSERT_TRUE(ads.waitForDeliveries(kWait));

  std::lock_guard lock(got.mutex);
  ASSERT_EQ(got.rewards.size(), 1u);
  EXPECT_NE(got.threads[0], std::this_thread::get_id());
  EXPECT_EQ(got.senders[0], &ads.rewardedVideo());
  EXPECT_EQ(got.rewards[0].type, "reward");
  EXPECT_EQ(got.rewards[0].amount, 1);
}

TEST_F(AdsServiceTest, VideoClosedEarlyGivesNoReward) {
  RewardLog got;
  ads.rewardedVideo().addRewardHandler(got.handler());
  showVideo();
  run(14);
  EXPECT_TRUE(ads.close());
  EXPECT_FALSE(ads.showing());
  // Nothing is on view any more, so close() reports false instead of closing the same ad twice.
  EXPECT_FALSE(ads.close());
  run(5);
  ASSERT_TRUE(ads.waitForDeliveries(kWait));
  EXPECT_EQ(got.count(), 0u);

  // The next one, watched to the end, pays.
  showVideo();
  run(15);
  ASSERT_TRUE(ads.waitForDeliveries(kWait));
  EXPECT_EQ(got.count(), 1u);
}

TEST_F(AdsServiceTest, CloseButtonComesAfterTheClosableDelay) {
  AdsSettings s = quick();
  s.closableAfter = 3;
  ads.setSettings(s);
  showVideo();
  run(1);
  EXPECT_FALSE(ads.showing()->closable);
  EXPECT_FALSE(ads.close());
  // Adds up to 3 s, so closing becomes possible when the delay is reached while 12 s of the video
  // are still to run.
  run(2);
  EXPECT_TRUE(ads.showing()->closable);
  EXPECT_TRUE(ads.close());
}

TEST_F(AdsServiceTest, EveryHandlerGetsTheRewardUntilRemoved) {
  RewardLog first, second;
  const HandlerId a = ads.rewardedVideo().addRewardHandler(first.handler());
  const HandlerId b = ads.rewardedVideo().addRewardHandler(second.handler());
  EXPECT_NE(a, b);
  // An empty handler is refused, and the id 0 says so.
  EXPECT_EQ(ads.rewardedVideo().addRewardHandler(nullptr), 0u);

  showVideo();
  run(15);
  ASSERT_TRUE(ads.waitForDeliveries(kWait));
  EXPECT_EQ(first.count(), 1u);
  EXPECT_EQ(second.count(), 1u);

  EXPECT_TRUE(ads.rewardedVideo().removeRewardHandler(a));
  // An id is good for one removal; a repeated or unknown id gives false and leaves the other
  // handlers in place.
  EXPECT_FALSE(ads.rewardedVideo().removeRewardHandler(a));
  EXPECT_FALSE(ads.rewardedVideo().removeRewardHandler(12345));
  showVideo();
  run(15);
  ASSERT_TRUE(ads.waitForDeliveries(kWait));
  EXPECT_EQ(first.count(), 1u);
  EXPECT_EQ(second.count(), 2u);
}

TEST_F(AdsServiceTest, HandlerMayRemoveItselfAndAThrowingHandlerDoesNotStopTheOthers) {
  log.setCapture(true);
  // Atomic because the worker increments it while the test thread reads it.
  std::atomic<int> calls{0};
  HandlerId self = 0;
  // self is captured by reference and gets its value only when this call returns. That is early
  // enough, since no reward is raised before showVideo().
  self = ads.rewardedVideo().addRewardHandler([&](void*, const Reward&) {
    ++calls;
    // Removal normally waits for a running handler to finish. Called from inside that handler it
    // must not wait, or the worker would block on itself.
    EXPECT_TRUE(ads.rewardedVideo().removeRewardHandler(self));
  });
  ads.rewardedVideo().addRewardHandler([](void*, const Reward&) { throw std::runtime_error("boom"); });
  RewardLog after;
  ads.rewardedVideo().addRewardHandler(after.handler());

  for (int i = 0; i < 2; ++i) {
    showVideo();
    run(15);
    ASSERT_TRUE(ads.waitForDeliveries(kWait));
  }
  EXPECT_EQ(calls.load(), 1);
  EXPECT_EQ(after.count(), 2u);
  // One log line for each of the two videos: the throwing handler stays registered, and the
  // handler added after it received both rewards.
  EXPECT_EQ(log.count("reward handler threw: boom"), 2u);
}

TEST_F(AdsServiceTest, RemovedHandlerIsNotRunningOnceRemoveReturns) {
  std::promise<void> entered;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> running{false};
  // Holds the worker inside the handler until the test releases it. A promise can be set only
  // once, so this handler must run only once.
  const HandlerId id = ads.rewardedVideo().addRewardHandler([&](void*, const Reward&) {
    running = true;
    entered.set_value();
    released.wait();
    running = false;
  });
  showVideo();
  run(15);
  // Starts the removal only when the handler is known to be running; otherwise it might be removed
  // before it was called and nothing would be tested.
  entered.get_future().wait();

  // Starts as true, so the test passes only if the remover has really seen the handler finished.
  // Had removal returned during the sleep, it would have read running as true.
  std::atomic<bool> runningAfterRemove{true};
  std::thread remover([&] {
    ads.rewardedVideo().removeRewardHandler(id);
    runningAfterRemove = running.load();
  });
  // Give the remover time to return early if it were going to.
  std::this_thread::sleep_for(20ms);
  release.set_value();
  remover.join();
  EXPECT_FALSE(runningAfterRemove.load());
  ASSERT_TRUE(ads.waitForDeliveries(kWait));
}

TEST(AdsServiceLifetimeTest, DestroyingTheServiceWithARewardPendingIsSafe) {
  // Queued and not yet delivered: dropped or delivered, never both, no crash.
  for (int i = 0; i < 20; ++i) {
    // Outlives the service's block, because the worker may write to it until the service's
    // destructor has returned.
    RewardLog got;
    {
      AdsSettings s;
      s.loadDelay = 0;
      s.videoSeconds = 0.1;
      AdsService ads(s);
      ads.rewardedVideo().addRewardHandler(got.handler());
      ads.rewardedVideo().load(AdRequest{}, "video-unit");
      ads.advance(0);
      ASSERT_TRUE(ads.rewardedVideo().show());
      // Ends the video and queues the reward just before the service is destroyed. Which comes
      // first is up to the threads, hence the 20 rounds and a check that accepts 0 or 1.
      ads.advance(0.1);
    }
    EXPECT_LE(got.count(), 1u);
  }
}

TEST(AdsServiceLifetimeTest, DestructionWaitsForARunningHandler) {
  std::promise<void> entered;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> finished{false};

  AdsSettings s;
  s.loadDelay = 0;
  s.videoSeconds = 1;
  // Held by pointer so that another thread can destroy it while this one still controls the
  // handler.
  auto ads = std::make_unique<AdsService>(s);
  ads->rewardedVideo().addRewardHandler([&](void*, const Reward&) {
    entered.set_value();
    released.wait();
    finished = true;
  });
  ads->rewardedVideo().load(AdRequest{}, "video-unit");
  ads->advance(0);
  ASSERT_TRUE(ads->rewardedVideo().show());
  ads->advance(1);
  entered.get_future().wait();

  std::atomic<bool> finishedWhenDestroyed{false};
  std::thread destroyer([&] {
    // reset() must not return before the handler does, so finished is already true when it is read
    // on the next line. Without that wait the handler would go on using a service that is gone.
    ads.reset();
    finishedWhenDestroyed = finished.load();
  });
  std::this_thread::sleep_for(20ms);
  release.set_value();
  destroyer.join();
  EXPECT_TRUE(finishedWhenDestroyed.load());
}

TEST(AdsServiceLifetimeTest, HandlesThatOutliveTheServiceDoNothing) {
  std::shared_ptr<BannerView> banner;
  std::shared_ptr<Interstitial> interstitial;
  {
    AdsSettings s;
    s.loadDelay = 0;
    AdsService ads(s);
    banner = ads.createBanner("banner-unit");
    interstitial = ads.createInterstitial("inter-unit");
    banner->load(AdRequest{});
    interstitial->load(AdRequest{});
    ads.advance(0);
    // Visible while the service lives, so the change seen after the block comes from the service's
    // end alone.
    ASSERT_TRUE(banner->visible());
  }
  EXPECT_FALSE(banner->visible());
  banner->show();
  banner->hide();
  banner->destroy();
  // destroy() still marks the handle itself, although there is no service left to tell.
  EXPECT_TRUE(banner->destroyed());
  EXPECT_FALSE(interstitial->show());
  interstitial->load(AdRequest{});
}

TEST_F(AdsServiceTest, CallsAreLoggedAtDebugLevel) {
  log.setCapture(true);
  ads.initialize("app-id-1");
  EXPECT_TRUE(ads.initialized());
  auto interstitial = ads.createInterstitial("inter-unit");
  interstitial->load(AdRequest{});
  ads.advance(1);
  interstitial->show();
  const auto lines = log.captured();
  ASSERT_FALSE(lines.empty());
  // Capture starts after the service was built, so this covers the lines from initialize() to
  // show().
  for (const auto& line : lines) EXPECT_EQ(line.level, LogLevel::Debug) << line.text;
  EXPECT_TRUE(log.contains("app-id-1"));
  EXPECT_TRUE(log.contains("interstitial inter-unit loaded"));
  EXPECT_TRUE(log.contains("interstitial inter-unit show"));
}

}  // namespace
}  // namespace boleia::ads

namespace boleia::ads {
namespace {

// QA's hands on the service: pending loads finished or failed at once, a
// fill per kind of ad, the ad on show ended either way.
TEST_F(AdsServiceTest, QaCompletesOrFailsPendingLoadsAndSetsTheFillPerKind) {
  auto banner = ads.createBanner("banner-unit");
  auto interstitial = ads.createInterstitial("inter-unit");
  banner->load(AdRequest{});
  interstitial->load(AdRequest{});
  const auto loads = ads.loads();
  // The video is listed even though no load was asked of it, and it comes last.
  ASSERT_EQ(loads.size(), 3u);  // the banner, the interstitial, the (idle) video
  EXPECT_EQ(loads[0].format, AdFormat::Banner);
  EXPECT_EQ(loads[0].state, LoadState::Loading);
  EXPECT_DOUBLE_EQ(loads[0].secondsLeft, 1.0);
  EXPECT_EQ(loads[2].state, LoadState::NotLoaded);

  // Counts only the loads that were running: the idle video is neither completed nor counted.
  EXPECT_EQ(ads.completePendingLoads(), 2u);
  EXPECT_TRUE(banner->visible());
  EXPECT_TRUE(interstitial->isLoaded());
  EXPECT_EQ(ads.loadsFilled(), 2u);

  ads.setFillRate(AdFormat::RewardedVideo, 0);
  ads.rewardedVideo().load(AdRequest{}, "video-unit");
  interstitial->load(AdRequest{});  // loaded already: ignored
  run(1);
  EXPECT_EQ(ads.rewardedVideo().loadState(), LoadState::Failed) << "no fill for videos";
  // With the rate back at 1 the load would fill by itself, so the failure below can only come from
  // failPendingLoads().
  ads.setFillRate(AdFormat::RewardedVideo, 1);
  ads.rewardedVideo().load(AdRequest{}, "video-unit");
  EXPECT_EQ(ads.failPendingLoads(), 1u);
  EXPECT_EQ(ads.rewardedVideo().loadState(), LoadState::Failed);
  // The video without fill and the one failed by hand; a failed load is no longer pending, so
  // nothing is left to complete.
  EXPECT_EQ(ads.loadsFailed(), 2u);
  EXPECT_EQ(ads.completePendingLoads(), 0u);
}

TEST_F(AdsServiceTest, QaEndsTheAdOnShowEarlyOrAtItsEndWithTheRewardOnTheWorker) {
  RewardLog got;
  ads.rewardedVideo().addRewardHandler(got.handler());
  EXPECT_FALSE(ads.closeNow());
  EXPECT_FALSE(ads.finishNow());

  AdsSettings s = quick();
  s.closableAfter = 5;
  ads.setSettings(s);
  showVideo();
  ASSERT_FALSE(ads.close()) << "not closable yet for a player";
  // Ignores the 5 s lock that has just stopped close(), but still counts as an early end.
  EXPECT_TRUE(ads.closeNow());
  EXPECT_FALSE(ads.showing());
  ASSERT_TRUE(ads.waitForDeliveries(kWait));
  EXPECT_EQ(got.count(), 0u) << "closed early: no reward";

  showVideo();
  // Takes the same path as a video watched to its end: the reward is queued and delivered on the
  // worker, so the wait is needed here too.
  EXPECT_TRUE(ads.finishNow());
  ASSERT_TRUE(ads.waitForDeliveries(kWait));
  EXPECT_EQ(ads.rewardsPending(), 0u);
  EXPECT_EQ(ads.rewardsDelivered(), 1u);
  std::lock_guard lock(got.mutex);
  ASSERT_EQ(got.rewards.size(), 1u);
  EXPECT_NE(got.threads[0], std::this_thread::get_id());
}

}  // namespace
}  // namespace boleia::ads
