#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "ads/AdmobAds.hpp"
#include "game/GameFixture.hpp"
#include "platform/ui/Label.hpp"
#include "state/DataGame.hpp"

namespace boleia::test {
namespace {

using namespace std::chrono_literals;

// The first scene and the garage, each with an ads manager.
class AdsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine->settings().set("ads.appId", "app-boleia");
    engine->settings().set("ads.bannerId", "banner-boleia");
    engine->settings().set("ads.interstitialId", "inter-boleia");
    engine->settings().set("ads.rewardedId", "video-boleia");
    for (const char* name : {"Inicio", "Garagem"})
      scenes->add(name, [this](Engine&, Scene& s) { manager = &add<AdmobAds>(object("Ads", nullptr, &s)); });
  }
  void fillRate(double rate) {
    ads::AdsSettings s = adsService->settings();
    s.fillRate = rate;
    adsService->setSettings(s);
  }
  void open(const char* scene) {
    ASSERT_TRUE(engine->loadSceneNow(scene));
    frames(1);
  }
  ads::RewardedVideo& video() { return adsService->rewardedVideo(); }
  // Frames until the ad on view has gone; the frame count it took.
  int runAdToItsEnd() {
    int n = 0;
    while (adsService->showing() && n < 600) {
      frames(1);
      ++n;
    }
    return n;
  }

  AdmobAds* manager = nullptr;
};

TEST_F(AdsTest, BannerIsShownInTheFirstSceneOnlyAndTheFrameRateIsSet) {
  const struct {
    const char* scene;
    bool shown;
  } cases[] = {{"Inicio", true}, {"Garagem", false}, {"Inicio", true}};
  for (const auto& c : cases) {
    open(c.scene);
    ASSERT_TRUE(manager->mBannerAd);
    EXPECT_EQ(manager->mBannerAd->visible(), c.shown) << c.scene;
    EXPECT_EQ(manager->mBannerAd->unitId(), "banner-boleia");
    EXPECT_EQ(manager->mBannerAd->position(), ads::AdPosition::Top);
  }
  EXPECT_EQ(engine->app().targetFrameRate(), 60);
  EXPECT_TRUE(adsService->initialized());
  EXPECT_EQ(adsService->appId(), "app-boleia");
  EXPECT_EQ(AdmobAds::Instance(*engine), manager);
}

TEST_F(AdsTest, InterstitialWithoutFillOnlyWritesTheLogLine) {
  fillRate(0);
  open("Inicio");
  frames(1);
  ASSERT_EQ(manager->mInterestitialAd->loadState(), ads::LoadState::Failed);
  const ads::Interstitial* before = manager->mInterestitialAd.get();
  engine->log().clearCapture();
  for (int i = 0; i < 3; ++i) {
    call(*manager, "ShowInterestitial");
    EXPECT_FALSE(adsService->showing());
    frames(2);
  }
  const auto lines = engine->log().captured();
  ASSERT_EQ(lines.size(), 3u) << "no show attempt and no new request";
  for (const auto& line : lines) EXPECT_EQ(line.text, "Mostrou INTERSTITICIAL");
  EXPECT_EQ(manager->mInterestitialAd.get(), before);
  EXPECT_EQ(before->loadState(), ads::LoadState::Failed);
}

TEST_F(AdsTest, LoadedInterstitialIsShownAndTheNextOneRequested) {
  open("Inicio");
  ASSERT_TRUE(manager->mInterestitialAd->isLoaded());
  const ads::Interstitial* before = manager->mInterestitialAd.get();
  call(*manager, "ShowInterestitial");
  ASSERT_TRUE(adsService->showing());
  EXPECT_EQ(adsService->showing()->kind, ads::AdKind::Interstitial);
  EXPECT_NE(manager->mInterestitialAd.get(), before);
  EXPECT_EQ(manager->mInterestitialAd->loadState(), ads::LoadState::Loading);
  EXPECT_EQ(engine->log().count("Mostrou INTERSTITICIAL"), 1u);
  const float balance = DataGame::Result;
  runAdToItsEnd();
  ASSERT_TRUE(adsService->waitForDeliveries(5s));
  frames(2);
  EXPECT_EQ(DataGame::Result, balance) << "an interstitial grants nothing";
}

// The reward arrives on the service's worker thread; the credit waits for
// the main thread's next frame.
TEST_F(AdsTest, MoneyVideoCreditsThreeHundredOnceOnTheMainThreadAfterItsEnd) {
  DataGame::Result = 100;
  open("Inicio");
  std::mutex m;
  std::thread::id deliveredOn;
  const ads::HandlerId probe = video().addRewardHandler([&](void*, const ads::Reward&) {
    std::lock_guard lock(m);
    deliveredOn = std::this_thread::get_id();
  });

  ASSERT_TRUE(video().isLoaded());
  call(*manager, "ShowVideoRewarded");
  ASSERT_TRUE(adsService->showing());
  EXPECT_EQ(video().loadState(), ads::LoadState::Loading) << "the next video is requested at once";
  const int ran = runAdToItsEnd();
  EXPECT_NEAR(ran, 60, 1);
  ASSERT_TRUE(adsService->waitForDeliveries(5s));
  {
    std::lock_guard lock(m);
    EXPECT_NE(deliveredOn, std::thread::id{});
    EXPECT_NE(deliveredOn, std::this_thread::get_id());
  }
  EXPECT_EQ(DataGame::Result, 100.f) << "not credited off the main thread";
  frames(1);
  EXPECT_EQ(DataGame::Result, 400.f);
  frames(90);
  ASSERT_TRUE(adsService->waitForDeliveries(5s));
  frames(1);
  EXPECT_EQ(DataGame::Result, 400.f);
  EXPECT_TRUE(video().removeRewardHandler(probe));
}

TEST_F(AdsTest, TruckThreeVideoUnlocksAtOnceAndPaysOnlyWhenWatchedToTheEnd) {
  const struct {
    bool closedEarly;
    float credit;
  } cases[] = {{true, 0.f}, {false, 300.f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.closedEarly ? "closed early" : "watched to the end");
    DataGame::resetSharedState();
    DataGame::Result = 50;
    open("Garagem");
    frames(1);
    ASSERT_TRUE(video().isLoaded());
    call(*manager, "ShowVideoRewardedUnlockCar");
    EXPECT_EQ(DataGame::Carro3Float, 1.0f);
    ASSERT_TRUE(adsService->showing());
    EXPECT_EQ(video().loadState(), ads::LoadState::NotLoaded) << "no new video is requested";
    if (c.closedEarly) {
      ASSERT_TRUE(adsService->close());
    } else {
      runAdToItsEnd();
    }
    ASSERT_TRUE(adsService->waitForDeliveries(5s));
    frames(2);
    EXPECT_EQ(DataGame::Carro3Float, 1.0f);
    EXPECT_EQ(DataGame::Result, 50.f + c.credit);
  }
}

// After a truck-3 video nothing is loaded: a money video pressed in the same
// frame shows nothing and asks for the next one, which (with no load delay
// here) is there at the next frame.
TEST_F(AdsTest, MoneyVideoRightAfterTheTruckVideoFindsNoneAndRequestsOne) {
  open("Garagem");
  call(*manager, "ShowVideoRewardedUnlockCar");
  ASSERT_TRUE(adsService->close());
  call(*manager, "ShowVideoRewarded");
  EXPECT_FALSE(adsService->showing());
  EXPECT_EQ(video().loadState(), ads::LoadState::Loading);
  frames(1);
  EXPECT_TRUE(video().isLoaded());
}

TEST_F(AdsTest, TruckVideoWithoutALoadedVideoUnlocksNothingAndRequestsOne) {
  fillRate(0);
  open("Garagem");
  ASSERT_EQ(video().loadState(), ads::LoadState::Failed);
  fillRate(1);
  call(*manager, "ShowVideoRewardedUnlockCar");
  EXPECT_EQ(DataGame::Carro3Float, 0.f);
  EXPECT_FALSE(adsService->showing());
  EXPECT_EQ(video().loadState(), ads::LoadState::Loading);
  frames(1);
  EXPECT_TRUE(video().isLoaded());
  EXPECT_EQ(DataGame::Carro3Float, 0.f);

  // After a truck video that one is used up; the next call finds none and
  // asks for one, and a call while that one loads unlocks nothing either.
  call(*manager, "ShowVideoRewardedUnlockCar");
  ASSERT_TRUE(adsService->close());
  DataGame::Carro3Float = 0;
  for (int i = 0; i < 2; ++i) {
    call(*manager, "ShowVideoRewardedUnlockCar");
    EXPECT_EQ(DataGame::Carro3Float, 0.f);
    EXPECT_FALSE(adsService->showing());
    EXPECT_EQ(video().loadState(), ads::LoadState::Loading);
  }
}

// The line under the video buttons: a request with nothing to watch yet
// says so, a completed video says what it paid; each empties 3 s later.
TEST_F(AdsTest, TheManagersLineToldTheLoadingAndTheReward) {
  fillRate(0);
  open("Inicio");
  auto& line = object("AvisoVideo").addComponent<TextLabel>();
  manager->mensagemAnuncio = &line;
  frames(1);
  ASSERT_EQ(video().loadState(), ads::LoadState::Failed);
  fillRate(1);
  for (const char* op : {"ShowVideoRewarded", "ShowVideoRewardedUnlockCar"}) {
    line.setText("");
    call(*manager, op);
    EXPECT_FALSE(adsService->showing()) << op;
    EXPECT_EQ(line.text(), "carregando anúncio") << op;
  }
  EXPECT_EQ(DataGame::Carro3Float, 0.f);
  seconds(3.1);
  EXPECT_EQ(line.text(), "");

  DataGame::Result = 0;
  ASSERT_TRUE(video().isLoaded());
  call(*manager, "ShowVideoRewarded");
  ASSERT_TRUE(adsService->showing());
  EXPECT_EQ(line.text(), "") << "a shown video needs no line";
  runAdToItsEnd();
  ASSERT_TRUE(adsService->waitForDeliveries(5s));
  frames(1);
  EXPECT_EQ(DataGame::Result, 300.f);
  EXPECT_EQ(line.text(), "recompensa: +R$ 300");
  seconds(3.1);
  EXPECT_EQ(line.text(), "");
}

// Every visit of a scene with an ads manager starts a new one; a completed
// video must still pay once, not once per manager started so far.
TEST_F(AdsTest, ManagersStartedOneAfterTheOtherPayOncePerVideo) {
  for (const char* scenesVisited : {"Inicio", "Inicio", "Garagem", "Inicio"}) open(scenesVisited);
  frames(1);
  DataGame::Result = 0;
  call(*manager, "ShowVideoRewarded");
  ASSERT_TRUE(adsService->showing());
  runAdToItsEnd();
  ASSERT_TRUE(adsService->waitForDeliveries(5s));
  frames(3);
  EXPECT_EQ(DataGame::Result, 300.f);
}

// The reward is raised in the frame the player leaves the scene: the old
// manager is gone by the time the main thread applies the credit.
TEST_F(AdsTest, RewardRaisedAsTheSceneChangesIsStillCredited) {
  // Deliveries land within the frame that raised them (after the service's tick).
  engine->addFrameTicker([this](double) { adsService->waitForDeliveries(5s); });
  open("Inicio");
  DataGame::Result = 0;
  call(*manager, "ShowVideoRewarded");
  while (adsService->showing() && adsService->showing()->secondsLeft > 1.5 * kFrame) frames(1);
  ASSERT_TRUE(adsService->showing());
  engine->loadScene("Garagem");
  frames(1);
  ASSERT_FALSE(adsService->showing());
  ASSERT_EQ(engine->activeScene()->name(), "Garagem");
  frames(2);
  EXPECT_EQ(DataGame::Result, 300.f);
}

}  // namespace
}  // namespace boleia::test
