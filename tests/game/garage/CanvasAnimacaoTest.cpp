/*
 * Checks panels that fade in and a hint that appears after a wait, by counting frames of 1/60 s
 * against game time. Each test calls build first, which loads the scene without running a frame,
 * so counts start at the load. The notice begins its fade with the scene and goes away at the end
 * of it, while the shop starts closed and stays once opened by its operation.
 */
#include <gtest/gtest.h>

#include "game/GameFixture.hpp"
#include "garage/CanvasAnimacao.hpp"
#include "garage/DelayActivation.hpp"
#include "platform/ui/Canvas.hpp"

namespace boleia::test {
namespace {

// A notice that is active when the scene starts, a shop panel that starts
// closed and opens through its button, and a hint shown after a delay.
class FadeTest : public GameFixture {
 protected:
  // This is not part of SetUp because a test picks the duration, which must be in place before the
  // components start during the load.
  void build(float fadeDuration = 1.0f) {
    // The duration is captured by value, since the builder runs later, when the scene is loaded.
    scenes->add("Painel", [this, fadeDuration](Engine&, Scene& s) {
      GameObject& canvas = object("Canvas", nullptr, &s);
      notice = &object("Aviso", &canvas);
      noticeGroup = &add<CanvasGroup>(*notice);
      noticeFade = &add<CanvasAnimação>(*notice);
      noticeFade->fadeDuration = fadeDuration;
      shop = &object("Loja", &canvas);
      shop->setActive(false);
      shopGroup = &add<CanvasGroup>(*shop);
      shopFade = &add<CanvasAnimação>(*shop);
      shopFade->fadeDuration = fadeDuration;
      hint = &object("Dica", &canvas);
      hint->setActive(false);
      delayObject = &object("Atraso", nullptr, &s);
      // The delay sits on its own active object and not on the hint, which is off until the wait
      // ends.
      add<DelayActivation>(*delayObject).canvas = hint;
    });
    ASSERT_TRUE(engine->loadSceneNow("Painel"));
  }

  GameObject* notice = nullptr;
  CanvasGroup* noticeGroup = nullptr;
  CanvasAnimação* noticeFade = nullptr;
  GameObject* shop = nullptr;
  CanvasGroup* shopGroup = nullptr;
  CanvasAnimação* shopFade = nullptr;
  GameObject* hint = nullptr;
  GameObject* delayObject = nullptr;
};

TEST_F(FadeTest, PanelActiveAtStartFadesInOverOneSecondThenGoes) {
  build();
  EXPECT_EQ(noticeGroup->alpha(), 0.f);
  frames(30);
  EXPECT_NEAR(noticeGroup->alpha(), 0.5f, 1e-4);
  EXPECT_TRUE(notice->activeSelf());
  // After 58 frames the fade is two short of its end; the four frames below pass it with room for
  // rounding.
  frames(28);
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_NEAR(noticeGroup->alpha(), 58.f / 60.f, 1e-4);
  frames(4);
  EXPECT_FALSE(notice->activeSelf());
  // The notice disappears by being deactivated, and its alpha stays at 1.
  EXPECT_EQ(noticeGroup->alpha(), 1.f);
  frames(60);
  EXPECT_FALSE(notice->activeSelf());
}

TEST_F(FadeTest, ClosedPanelOpenedByItsButtonFadesInAndStays) {
  build();
  frames(10);
  call(*shopFade, "StartFadeIn");
  EXPECT_TRUE(shop->activeSelf());
  EXPECT_LT(shopGroup->alpha(), 0.05f) << "fades from 0";
  // The press itself already takes one step, so 1/60 + 29/60 gives the 0.5 expected here.
  frames(29);
  EXPECT_NEAR(shopGroup->alpha(), 0.5f, 1e-4);
  frames(35);
  EXPECT_TRUE(shop->activeSelf());
  EXPECT_EQ(shopGroup->alpha(), 1.f);
  frames(120);
  EXPECT_TRUE(shop->activeSelf()) << "opened through its button, it stays";
}

TEST_F(FadeTest, ReopeningAPanelThatWentShowsItAtOnceAtFullOpacity) {
  build();
  // 65 frames take the first fade past its end, so the notice has closed by itself.
  frames(65);
  ASSERT_FALSE(notice->activeSelf());
  call(*noticeFade, "StartFadeIn");
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_EQ(noticeGroup->alpha(), 1.f);
  frames(120);
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_EQ(noticeGroup->alpha(), 1.f);
}

TEST_F(FadeTest, ZeroDurationShowsAtFullOpacityAtOnce) {
  build(0.f);
  // No frame has run yet: the whole fade, including the deactivation, is over within the load.
  EXPECT_FALSE(notice->activeSelf()) << "a notice goes in the frame it came";
  EXPECT_EQ(noticeGroup->alpha(), 1.f);
  call(*shopFade, "StartFadeIn");
  EXPECT_TRUE(shop->activeSelf());
  EXPECT_EQ(shopGroup->alpha(), 1.f);
  frames(5);
  EXPECT_TRUE(shop->activeSelf());
  EXPECT_FALSE(notice->activeSelf());
  EXPECT_EQ(engine->hookErrors(), 0u);
}

TEST_F(FadeTest, FadeAndDelayStandStillWhileTheTimeScaleIsZero) {
  build();
  frames(30);
  const float alpha = noticeGroup->alpha();
  ASSERT_NEAR(alpha, 0.5f, 1e-4);
  engine->time().setTimeScale(0);
  frames(120);
  EXPECT_EQ(noticeGroup->alpha(), alpha);
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_FALSE(hint->activeSelf()) << "2 s of game time have not passed";
  engine->time().setTimeScale(1);
  // The wait is 120 frames of game time. 30 passed before the stop, so 85 more make 115, still
  // short, and another 10 make 125.
  frames(85);
  EXPECT_FALSE(hint->activeSelf());
  frames(10);
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_FALSE(notice->activeSelf()) << "the fade went on to its end";
}

TEST_F(FadeTest, DelayedPanelShowsAfterTwoSecondsOfGameTime) {
  build();
  // 117 and then 123 frames lie on either side of the 120 that two seconds take.
  frames(117);
  EXPECT_FALSE(hint->activeSelf());
  frames(6);
  EXPECT_TRUE(hint->activeSelf());
}

TEST_F(FadeTest, DelayedPanelNeverShowsWhenItsObjectWasOffDuringTheWait) {
  build();
  frames(60);
  delayObject->setActive(false);
  frames(30);
  delayObject->setActive(true);
  // Switching the object off drops the wait, and switching it on neither resumes nor restarts it;
  // 300 more frames would have covered either.
  seconds(5);
  EXPECT_FALSE(hint->activeSelf());
}

}  // namespace
}  // namespace boleia::test
