// What the player sees of a shown ad: the screen over everything, its
// countdown and close button, and what a touch under it reaches.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "packages/ads/AdScreen.hpp"
#include "packages/ads/AdsService.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UiLayout.hpp"
#include "platform/ui/Widget.hpp"

namespace boleia::ads {
namespace {

using namespace std::chrono_literals;
constexpr double kFrame = 1.0 / 60.0;

class AdScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.log().setConsoleLevel(LogLevel::Error);
    AdsSettings settings;
    // Short whole-second times keep the frame counts small: a load completes on the next advance,
    // and a 3 s video is locked for its first second.
    settings.loadDelay = 0;
    settings.videoSeconds = 3;
    settings.interstitialSeconds = 2;
    settings.closableAfter = 1;
    service = &engine.services().provide(std::make_shared<AdsService>(settings));
    // Ad time moves only when this ticker runs, which is why frames(n) drives loads and countdowns
    // as well as the screen.
    engine.addFrameTicker([this](double dt) { service->advance(dt); });
    screen = &AdScreen::install(engine);
    engine.createScene("Inicio", 0);
    GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    game = &engine.createObject("Jogar", &canvas);
    game->addComponent<Button>();
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  GameObject& tela() { return *screen->tela.get(); }
  std::string text(const ComponentRef<Label>& l) { return l.get()->text(); }

  Engine engine;
  AdsService* service = nullptr;
  AdScreen* screen = nullptr;
  GameObject* game = nullptr;
};

// show() and a tap on the close button change the service at once, while the screen follows on a
// frame. Hence the single frame between each of them and the check of tela().
TEST_F(AdScreenTest, AVideoShowsItsCountdownAndCanBeClosedOnceAllowedWithoutReward) {
  EXPECT_EQ(screen->gameObject().scene()->name(), "DontDestroyOnLoad");
  EXPECT_FALSE(tela().activeSelf()) << "nothing on view: no screen";

  RewardedVideo& video = service->rewardedVideo();
  video.load(AdRequest{}, "video");
  frames(1);
  ASSERT_TRUE(video.show());
  frames(1);
  ASSERT_TRUE(tela().activeInHierarchy());
  // Every touch lands on the ad: the game's button under it, or its close button.
  UiLayout layout;
  // In a 2400 x 1080 layout (1200, 540) is the centre, where the ad's backdrop must win over the
  // game, and (2360, 40) lies near the top right corner, on the close button.
  layout.build(engine, 2400, 1080);
  const UiElement* under = layout.hitTest(1200, 540);
  ASSERT_NE(under, nullptr);
  EXPECT_EQ(under->object->name(), "Fundo");
  EXPECT_EQ(under->object->parent(), &tela());
  const UiElement* corner = layout.hitTest(2400 - 40, 40);
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->object, &screen->fechar.get()->gameObject());
  EXPECT_EQ(tela().getComponent<Canvas>()->sortingOrder, AdScreen::kSortingOrder);
  // One frame has run, so about 2.98 s are left; the countdown rounds up and still says 3.
  EXPECT_EQ(text(screen->contagem), "Recompensa em 3 s");
  EXPECT_EQ(text(screen->aviso), "Assista até o fim para ganhar a recompensa.");
  EXPECT_FALSE(screen->fechar.get()->isInteractable()) << "not closable in its first second";
  tapWidget(screen->fechar.get()->gameObject());
  EXPECT_TRUE(service->showing()) << "a locked FECHAR closes nothing";

  frames(60);  // 1 s 2 frames in
  EXPECT_EQ(text(screen->contagem), "Recompensa em 2 s");
  // The tolerance of 0.02 on a 3 s bar is 0.06 s, or 3.6 frames, so being a frame or two off does
  // not matter.
  EXPECT_NEAR(screen->progresso.get()->fillAmount(), (62 * kFrame) / 3.0, 0.02);
  ASSERT_TRUE(screen->fechar.get()->isInteractable());
  tapWidget(screen->fechar.get()->gameObject());
  EXPECT_FALSE(service->showing());
  frames(1);
  EXPECT_FALSE(tela().activeSelf());
  // Rewards are delivered on another thread; without this wait a count of 0 could just mean that
  // one is still on its way.
  EXPECT_TRUE(service->waitForDeliveries(5s));
  EXPECT_EQ(service->rewardsDelivered(), 0u) << "a video closed early pays nothing";
}

TEST_F(AdScreenTest, AVideoRunToItsEndLeavesTheScreenAndRaisesTheReward) {
  RewardedVideo& video = service->rewardedVideo();
  video.load(AdRequest{}, "video");
  frames(1);
  ASSERT_TRUE(video.show());
  // 180 frames cover the 3 s; the 2 more leave room for rounding in the summed frame times and for
  // the screen to follow.
  frames(3 * 60 + 2);
  EXPECT_FALSE(tela().activeSelf());
  EXPECT_TRUE(service->waitForDeliveries(5s));
  EXPECT_EQ(service->rewardsDelivered(), 1u);
}

TEST_F(AdScreenTest, AnInterstitialCountsDownWithoutARewardLine) {
  auto ad = service->createInterstitial("inter");
  ad->load(AdRequest{});
  frames(1);
  ASSERT_TRUE(ad->show());
  frames(1);
  EXPECT_TRUE(tela().activeSelf());
  // 2 s less one frame is about 1.98 s, rounded up to 2 again.
  EXPECT_EQ(text(screen->contagem), "O anúncio termina em 2 s");
  EXPECT_EQ(text(screen->aviso), "");
  frames(2 * 60 + 2);
  EXPECT_FALSE(tela().activeSelf());
}

}  // namespace
}  // namespace boleia::ads
