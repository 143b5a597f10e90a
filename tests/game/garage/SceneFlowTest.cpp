/*
 * Plays the garage's scenes on a test engine and checks what survives a change of scene: the
 * banner, the pause with its time scale, timed waits, links and quitting. Tests register builders
 * with addScene; a builder runs when its scene loads and points the fixture's shared pointers at
 * the components just made. After a load those pointers therefore belong to the new scene, so a
 * test that still needs something from the old one must take its own handle first. Component
 * methods are mostly reached by name through call, while frames and seconds move the clock at 60
 * frames a second.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ads/AdmobAds.hpp"
#include "game/GameFixture.hpp"
#include "garage/CanvasAnimacao.hpp"
#include "garage/DelayActivation.hpp"
#include "garage/FakeLoad.hpp"
#include "garage/LoadIcon.hpp"
#include "garage/Menu.hpp"
#include "garage/PauseMenu.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"

namespace boleia::test {
namespace {

// Scenes in build order, each with a menu and, as asked, an ads manager, a
// pause menu with its panel and a loading screen.
class SceneFlowTest : public GameFixture {
 protected:
  struct Parts {
    bool ads = false;
    bool pause = false;
    // Runs last in the build, when the menu, the ads manager and the pause menu already exist; an
    // empty function is skipped.
    std::function<void(Engine&, Scene&)> extra;
  };
  void SetUp() override {
    GameFixture::SetUp();
    engine->settings().set("ads.bannerId", "banner-teste");
  }

  void addScene(std::string name, Parts parts) {
    // The builder runs at load time, long after addScene has returned, so it holds its own copy of
    // parts. It also captures the fixture, whose pointers it overwrites on each build.
    scenes->add(std::move(name), [this, parts](Engine& e, Scene& s) {
      menu = &add<Menu>(object("Menu", nullptr, &s));
      ads = parts.ads ? &add<AdmobAds>(object("Ads", nullptr, &s)) : nullptr;
      // Cleared first so that a scene built without a pause menu leaves null here, not pointers
      // into the scene just left.
      pause = nullptr;
      pausePanel = nullptr;
      if (parts.pause) {
        GameObject& canvas = object("Canvas", nullptr, &s);
        pausePanel = &object("PainelPausa", &canvas);
        pausePanel->setActive(false);
        pause = &add<PauseMenu>(canvas);
        // The panel is wired inside the build, before load runs the scene's first frame.
        pause->pauseMenuUI = pausePanel;
      }
      if (parts.extra) parts.extra(e, s);
    });
  }

  // Switches at once, unlike loadScenes, and then runs one frame so that the new components have
  // had a turn before the test looks.
  void load(const std::string& name) {
    ASSERT_TRUE(engine->loadSceneNow(name));
    frames(1);
  }
  // Goes through the current scene's menu, so a scene must be loaded already. The switch is seen
  // after the next frame, which lets tests look at the moment between the request and the load.
  void loadScenes(const std::string& name) { call(*menu, "LoadScenes", Arg::string(name)); }
  // Holds the key for exactly one frame, so that two calls in a row count as two separate presses.
  void pressBack() {
    engine->input().press(Key::Escape);
    frames(1);
    engine->input().release(Key::Escape);
  }
  float timeScale() const { return engine->time().timeScale(); }

  Menu* menu = nullptr;
  AdmobAds* ads = nullptr;
  PauseMenu* pause = nullptr;
  GameObject* pausePanel = nullptr;
};

// ---- scene loading and the banner -----------------------------------------

TEST_F(SceneFlowTest, LeavingTheFirstSceneLeavesItsBannerShown) {
  // The order of these calls gives the build indices: Inicio is 0 and Garagem is 1.
  addScene("Inicio", {.ads = true});
  addScene("Garagem", {.ads = true});
  load("Inicio");
  // A shared copy keeps this banner reachable after the load points ads at the next scene's
  // manager.
  std::shared_ptr<ads::BannerView> first = ads->mBannerAd;
  ASSERT_TRUE(first && first->visible());

  loadScenes("Garagem");
  EXPECT_TRUE(first->visible());
  frames(1);
  ASSERT_EQ(engine->activeScene()->name(), "Garagem");
  EXPECT_TRUE(first->visible()) << "from index 0 the banner is not touched";
  ASSERT_NE(ads->mBannerAd, first);
  EXPECT_FALSE(ads->mBannerAd->visible()) << "the garage's own banner is hidden at creation";
}

// Leaves from indices 1 and 2, so the rule is checked on more than one scene after the first.
// Cidade has no ads manager, so no new banner can be mistaken for the old one.
TEST_F(SceneFlowTest, LeavingAnyOtherSceneHidesTheBannerFirst) {
  addScene("Inicio", {.ads = true});
  addScene("Garagem", {.ads = true});
  addScene("Oficina", {.ads = true});
  addScene("Cidade", {});
  for (const char* from : {"Garagem", "Oficina"}) {
    SCOPED_TRACE(from);
    load(from);
    // Outside index 0 a banner starts hidden, so it has to be shown first or the later check for a
    // hidden banner would prove nothing.
    call(*ads, "ShowBanner");
    frames(1);
    std::shared_ptr<ads::BannerView> banner = ads->mBannerAd;
    ASSERT_TRUE(banner->visible());
    loadScenes("Cidade");
    EXPECT_FALSE(banner->visible()) << "hidden before the load";
    frames(1);
    EXPECT_EQ(engine->activeScene()->name(), "Cidade");
    EXPECT_FALSE(banner->visible());
  }
  // No ads manager in the scene left: the scene still loads.
  loadScenes("Inicio");
  frames(1);
  EXPECT_EQ(engine->activeScene()->name(), "Inicio");
  EXPECT_EQ(engine->hookErrors(), 0u);
}

// Leaving a paused scene for one without a pause menu must not leave the
// game standing still there.
TEST_F(SceneFlowTest, LoadingASceneFromAPausedSceneRunsTheNewSceneAgain) {
  // The builder captures this local by reference and fills it during the load, so it must be
  // declared outside the builder and outlive it.
  GameObject* hint = nullptr;
  addScene("Garagem", {.pause = true});
  addScene("Cidade", {.extra = [&](Engine&, Scene& s) {
             hint = &object("Dica", nullptr, &s);
             hint->setActive(false);
             add<DelayActivation>(object("Atraso", nullptr, &s)).canvas = hint;
           }});
  load("Garagem");
  call(*pause, "Pause");
  ASSERT_EQ(timeScale(), 0.f);
  loadScenes("Cidade");
  frames(1);
  ASSERT_EQ(engine->activeScene()->name(), "Cidade");
  EXPECT_EQ(timeScale(), 1.f);
  // The delay counts game time. With the scale still at 0 it would never run out and the hint
  // would stay hidden.
  seconds(2.1);
  EXPECT_TRUE(hint->activeSelf()) << "timed waits run in the new scene";
}

// A scene that cannot be loaded leaves the paused scene as it was: still
// paused, its panel up. The time scale goes back to 1 only with the load.
TEST_F(SceneFlowTest, ASceneThatCannotLoadLeavesThePauseAsItWas) {
  addScene("Garagem", {.pause = true});
  load("Garagem");
  call(*pause, "Pause");
  loadScenes("Cidade");  // not in the build
  EXPECT_EQ(timeScale(), 0.f) << "nothing changes before the load";
  // The request is carried out, and refused, in this frame; the checks after it show that the
  // failure leaves the pause alone.
  frames(1);
  EXPECT_EQ(engine->activeScene()->name(), "Garagem");
  EXPECT_EQ(timeScale(), 0.f);
  EXPECT_TRUE(pausePanel->activeSelf());
  EXPECT_TRUE(engine->log().contains("scene 'Cidade' is not in the build"));
}

// ---- pause ------------------------------------------------------------------

TEST_F(SceneFlowTest, BackKeyPausesAndResumesWithThePanel) {
  addScene("Garagem", {.pause = true});
  // Time scale belongs to the engine and not to a scene, so a 0 left behind would carry over into
  // the scene loaded next.
  engine->time().setTimeScale(0);  // as left by a paused scene
  load("Garagem");
  EXPECT_EQ(timeScale(), 1.f) << "a scene with a pause menu starts unpaused";
  EXPECT_FALSE(pausePanel->activeSelf());

  pressBack();
  EXPECT_TRUE(pause->isPaused);
  EXPECT_EQ(timeScale(), 0.f);
  EXPECT_TRUE(pausePanel->activeSelf());
  frames(10);
  EXPECT_TRUE(pause->isPaused) << "one press toggles once";

  pressBack();
  EXPECT_FALSE(pause->isPaused);
  EXPECT_EQ(timeScale(), 1.f);
  EXPECT_FALSE(pausePanel->activeSelf());

  // Holding the key down does not toggle again.
  engine->input().press(Key::Escape);
  // Toggling on each of these 20 frames would end unpaused, an even number of changes, so finding
  // the game paused shows that the key counted once.
  frames(20);
  engine->input().release(Key::Escape);
  frames(1);
  EXPECT_TRUE(pause->isPaused);
  call(*pause, "Resume");
  EXPECT_FALSE(pausePanel->activeSelf());
  EXPECT_EQ(timeScale(), 1.f);
}

TEST_F(SceneFlowTest, PausePanelControlsAndQuit) {
  addScene("Garagem", {.pause = true});
  load("Garagem");
  call(*pause, "SetVolume", Arg::number(0.25f));
  EXPECT_EQ(engine->audio().masterVolume, 0.25f);
  call(*pause, "SetQuality", Arg::integer(1));
  EXPECT_EQ(engine->quality().level(), 1);
  // Read before QuitGame as well as after, so the request is known to come from that call and not
  // from the volume or quality controls.
  EXPECT_FALSE(engine->quitRequested());
  call(*pause, "QuitGame");
  EXPECT_TRUE(engine->quitRequested());
}

// ---- loading screen -----------------------------------------------------------

class LoadingScreenTest : public SceneFlowTest {
 protected:
  // Each test starts with Cidade loaded, unpaused and one frame old, and with the loading screen
  // hidden.
  void SetUp() override {
    SceneFlowTest::SetUp();
    addScene("Cidade", {.pause = true, .extra = [this](Engine&, Scene& s) {
                          screen = &object("CanvasLoad", nullptr, &s);
                          screen->setActive(false);
                          // The component sits on an object of its own, so hiding the screen does
                          // not switch off the object that runs the sequence.
                          fake = &add<FakeLoad>(object("FakeLoad", nullptr, &s));
                          fake->CanvasLoad = screen;
                        }});
    load("Cidade");
  }
  FakeLoad* fake = nullptr;
  GameObject* screen = nullptr;
};

// Three seconds at 60 frames a second are 180 frames: the screen is still up after 179 and gone
// after one more.
TEST_F(LoadingScreenTest, ShowsForThreeSecondsOfGameTime) {
  call(*fake, "IniciarLoad");
  EXPECT_TRUE(screen->activeSelf());
  frames(179);
  EXPECT_TRUE(screen->activeSelf());
  frames(1);
  EXPECT_FALSE(screen->activeSelf());
}

// The first call's sequence hides the screen at its own end although the
// second still runs; the second hides it again at its end.
TEST_F(LoadingScreenTest, SecondCallWithinThreeSecondsRunsBesideTheFirst) {
  call(*fake, "IniciarLoad");
  frames(60);
  call(*fake, "IniciarLoad");
  // 60 + 119 = 179 frames since the first call, one short of its end.
  frames(119);
  EXPECT_TRUE(screen->activeSelf());
  frames(1);
  EXPECT_FALSE(screen->activeSelf()) << "three seconds after the first call";
  // Shown again by hand so that the second sequence has something to hide. It began at frame 60
  // and ends at 240: 180 + 59 = 239 still shows the screen, and the next frame hides it.
  screen->setActive(true);
  frames(59);
  EXPECT_TRUE(screen->activeSelf());
  frames(1);
  EXPECT_FALSE(screen->activeSelf()) << "three seconds after the second call";
}

TEST_F(LoadingScreenTest, StartedWhilePausedStaysUntilResumedAndThreeSecondsPass) {
  pressBack();
  ASSERT_TRUE(pause->isPaused);
  call(*fake, "IniciarLoad");
  EXPECT_TRUE(screen->activeSelf());
  // Ten paused seconds add nothing to the three-second wait, because it counts game time.
  seconds(10);
  EXPECT_TRUE(screen->activeSelf());
  pressBack();
  ASSERT_FALSE(pause->isPaused);
  // pressBack has already run one frame, which may or may not count as game time. After 178 more
  // the wait stands at 178 or 179, below 180; two further frames bring it to 180 or 181, so the
  // check holds either way.
  frames(178);
  EXPECT_TRUE(screen->activeSelf());
  frames(2);
  EXPECT_FALSE(screen->activeSelf());
}

// ---- loading indicator --------------------------------------------------------

TEST_F(SceneFlowTest, LoadingIndicatorGrowsShrinksAndTurnsInGameTime) {
  Image* disc = nullptr;
  GameObject* icon = nullptr;
  addScene("Cidade", {.pause = true, .extra = [&](Engine&, Scene& s) {
                        GameObject& canvas = object("CanvasLoad", nullptr, &s);
                        disc = &add<Image>(object("Disco", &canvas));
                        icon = &object("Icone", &canvas);
                        LoadIcon& li = add<LoadIcon>(canvas);
                        li.disc = disc;
                        li.icon = icon;
                      }});
  // Called directly because load would run an extra frame and shift every frame number in the
  // table by one.
  ASSERT_TRUE(engine->loadSceneNow("Cidade"));
  // The fill rises from 0 to 0.25 in half a second and falls back in the next half. Frame 15 is
  // 0.25 s, halfway up at 0.125; frame 45 is 0.75 s, halfway down at the same value.
  const struct {
    int frame;  // 60 per second from the engine's start
    float fill;
  } cases[] = {{15, 0.125f}, {30, 0.25f}, {45, 0.125f}, {60, 0.f}, {75, 0.125f}, {90, 0.25f}, {120, 0.f}};
  int at = 0;
  for (const auto& c : cases) {
    // Frame numbers in the table are absolute, so only the difference is run: from 90 to 120 that
    // is 30 frames.
    frames(c.frame - at);
    at = c.frame;
    EXPECT_NEAR(disc->fillAmount(), c.fill, 1e-5) << "t = " << c.frame / 60.0;
  }
  // Two full turns so far; a quarter second more is a quarter turn clockwise.
  frames(15);
  // Unturned, the right vector is (1, 0); a quarter turn clockwise takes it to (0, -1).
  const glm::vec3 right = icon->transform().right();
  EXPECT_NEAR(right.x, 0.f, 1e-3);
  EXPECT_NEAR(right.y, -1.f, 1e-3);

  call(*pause, "Pause");
  // Taken at frame 135, with the fill halfway up, so any frame that still counted during the pause
  // would change it.
  const float fill = disc->fillAmount();
  frames(20);
  EXPECT_EQ(disc->fillAmount(), fill);
  EXPECT_NEAR(icon->transform().right().y, -1.f, 1e-3);
}

// ---- links and quitting ---------------------------------------------------------

TEST_F(SceneFlowTest, LinksOpenThePublishersWebAddresses) {
  const struct {
    const char* op;
    const char* setting;
    const char* url;
  } cases[] = {
      {"InstaLink", "links.instagram", "https://www.instagram.example/boleia"},
      {"FaceLink", "links.facebook", "https://www.facebook.example/boleia"},
      {"YtLink", "links.youtube", "http://www.youtube.example/@boleia"},
      {"DriveLink", "links.skinTemplates", "https://drive.example/modelos?id=7&x=1"},
  };
  for (const auto& c : cases) engine->settings().set(c.setting, c.url);
  addScene("Inicio", {});
  load("Inicio");
  // The cast relies on the fixture having installed a RecordingUrlOpener, which notes addresses in
  // a list.
  auto& opened = static_cast<RecordingUrlOpener&>(engine->app().urlOpener()).opened;
  for (const auto& c : cases) {
    // Emptied for each link so that a size of 1 means this call opened exactly one page.
    opened.clear();
    call(*menu, c.op);
    ASSERT_EQ(opened.size(), 1u) << c.op;
    EXPECT_EQ(opened[0], c.url) << c.op;
  }
  EXPECT_FALSE(engine->quitRequested());
  call(*menu, "Sair");
  EXPECT_TRUE(engine->quitRequested());
}

TEST_F(SceneFlowTest, LinksRefuseAnythingButWebAddresses) {
  // Covers other schemes, an empty address, a space inside an otherwise good address, and a web
  // scheme with no host after it.
  const char* const bad[] = {"file:///etc/passwd",    "javascript:alert(1)",     "",
                             "intent://x#Intent;end", "https://exemplo.com/a b", "http://"};
  addScene("Inicio", {});
  load("Inicio");
  auto& opened = static_cast<RecordingUrlOpener&>(engine->app().urlOpener()).opened;
  for (const char* url : bad) {
    engine->settings().set("links.instagram", url);
    call(*menu, "InstaLink");
    // The list is not cleared between cases, since it must stay empty throughout.
    EXPECT_TRUE(opened.empty()) << url;
  }
  frames(1);
  EXPECT_EQ(engine->hookErrors(), 0u);
}

// A page that cannot be opened is told on the menu's line for 3 seconds; a
// later refusal gets its full 3 seconds.
TEST_F(SceneFlowTest, ARefusedLinkIsToldOnTheMenusLine) {
  addScene("Inicio", {});
  load("Inicio");
  auto& line = object("AvisoLink").addComponent<TextLabel>();
  menu->mensagemLink = &line;
  engine->settings().set("links.facebook", "https://www.facebook.example/boleia");
  call(*menu, "FaceLink");
  EXPECT_EQ(line.text(), "") << "an opened page says nothing";
  engine->settings().set("links.instagram", "javascript:alert(1)");
  call(*menu, "InstaLink");
  EXPECT_EQ(line.text(), "não foi possível abrir o link");
  // The first refusal is at 0 s and the second at 2 s. At 4 s the first one's three seconds are
  // over, yet the text must remain; it goes at 5 s, and the last check is at 5.1 s.
  seconds(2);
  call(*menu, "InstaLink");
  seconds(2);
  EXPECT_EQ(line.text(), "não foi possível abrir o link");
  seconds(1.1);
  EXPECT_EQ(line.text(), "");
}

}  // namespace
}  // namespace boleia::test
