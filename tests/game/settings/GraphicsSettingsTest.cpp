// Quality buttons, the view distance and its fog, post-processing, shadows,
// the frame-rate read-out and the chase camera's distance.

#include <gtest/gtest.h>

#include <limits>

#include "game/GameFixture.hpp"
#include "packages/vehicle/ChaseCamera.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/resources/ResourceLibrary.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"
#include "settings/ConfigurarGrafico.hpp"
#include "settings/DisableShadowsButton.hpp"
#include "settings/Rendercamera.hpp"
#include "settings/ShaderToggle.hpp"
#include "settings/ShowFps.hpp"
#include "settings/graficos.hpp"
#include "settings/zoomcamera.hpp"

namespace boleia::test {
namespace {

// A scene is created before each test, as the components under test are placed on objects in it.
class GraphicsSettingsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine->createScene("Cidade");
  }
  int level() { return engine->quality().level(); }
};

TEST_F(GraphicsSettingsTest, OddButtonsAreRememberedAndEvenOnesOnlyActNow) {
  auto& g = add<graficos>(object("Graficos"));
  frames(1);
  EXPECT_EQ(level(), 3) << "first run: nothing applied";
  // The level alone cannot show that nothing was applied, since setting level 3 again would look
  // the same. The change counter can.
  const int changesAtStart = engine->quality().changes();
  EXPECT_EQ(changesAtStart, 0);

  // One row is a button press and the state expected after it. The rows run in order on one
  // component, so what is remembered depends on the rows before.
  struct Case {
    const char* op;
    int level;
    int remembered;  // "graficoiniciar" afterwards
  };
  // Button N sets level N - 1, and only an odd N is stored. Graficos4 therefore gives level 3 but
  // leaves the 3 stored by Graficos3. The last two rows repeat that pair so the restart below
  // begins with the level and the stored choice disagreeing.
  const Case cases[] = {{"Graficos1", 0, 1}, {"Graficos2", 1, 1}, {"Graficos3", 2, 3}, {"Graficos4", 3, 3},
                        {"Graficos5", 4, 5}, {"Graficos6", 5, 5}, {"Graficos3", 2, 3}, {"Graficos4", 3, 3}};
  for (const Case& c : cases) {
    call(g, c.op);
    EXPECT_EQ(level(), c.level) << c.op;
    EXPECT_EQ(prefs().getInt("graficoiniciar"), c.remembered) << c.op;
    EXPECT_EQ(g.grafico, c.remembered) << c.op;
  }

  // Graficos4 after Graficos3: level 2 again at the next start.
  auto& again = add<graficos>(object("Graficos"));
  frames(1);
  EXPECT_EQ(again.grafico, 3);
  EXPECT_EQ(level(), 2);
}

TEST_F(GraphicsSettingsTest, StoredChoiceOtherThanOneThreeOrFiveAppliesNothing) {
  for (int stored : {0, 2, 4, 6, -1}) {
    prefs().setInt("graficoiniciar", stored);
    // Set back to 3 for each value, so a level applied by mistake would show. The component still
    // takes the stored number into its field; it just does not act on it.
    engine->quality().setLevel(3);
    auto& g = add<graficos>(object("Graficos"));
    frames(1);
    EXPECT_EQ(g.grafico, stored);
    EXPECT_EQ(level(), 3) << stored;
  }
  // The contrast case: 5 is one of the accepted values and gives level 4, so the loop above did
  // not pass merely because restoring never works.
  prefs().setInt("graficoiniciar", 5);
  add<graficos>(object("Graficos"));
  frames(1);
  EXPECT_EQ(level(), 4);
}

TEST_F(GraphicsSettingsTest, ConfigurarGraficoSetsFiveLevelsAndRemembersNothing) {
  auto& c = add<ConfigurarGrafico>(object("Config"));
  // Ultra comes first and MuitoAlto last, so each call changes the level. MuitoAlto's level 3 is
  // also the starting one, and as the first case it would prove nothing.
  const std::pair<const char*, int> cases[] = {
      {"Ultra", 4}, {"Baixo", 0}, {"Medio", 1}, {"Alto", 2}, {"MuitoAlto", 3}};
  for (const auto& [op, want] : cases) {
    call(c, op);
    EXPECT_EQ(level(), want) << op;
  }
  EXPECT_TRUE(prefs().entries().empty());
}

// Wires a camera, a slider and the component under test together. The slider is the source of the
// distance; the camera, the fog and the stored value follow it on each frame.
class ViewDistanceTest : public GraphicsSettingsTest {
 protected:
  // Fields are filled in after the component is added but before a frame runs, so its start sees
  // them. Calling it again in one test makes a new set, and the members then point to the newest.
  void build(float min, float max, float far = 1000.f) {
    GameObject& cam = object("Camera");
    camera = &cam.addComponent<Camera>();
    camera->farClipPlane = far;
    GameObject& s = object("Distancia");
    slider = &s.addComponent<Slider>();
    slider->setMaxValue(max);
    slider->setMinValue(min);
    rc = &add<Rendercamera>(object("Render"));
    rc->cameras = camera;
    rc->slider = slider;
    rc->maxFogDensity = 0.02f;
    rc->fogColor = {0.2f, 0.3f, 0.4f, 1.f};
  }
  const Fog& fog() { return engine->render().fog; }
  Camera* camera = nullptr;
  Slider* slider = nullptr;
  Rendercamera* rc = nullptr;
};

TEST_F(ViewDistanceTest, FirstRunStartsAtTheSliderMinimumAndTheFogFollowsTheFarDistance) {
  build(100, 1000, 800);
  // Switched off beforehand, so the later check shows that the component itself turns the fog on.
  engine->render().fog.enabled = false;
  frames(1);
  // Before the first frame the fog came from the camera's scene value (800);
  // the first frame's step already put the slider's value in.
  EXPECT_FLOAT_EQ(slider->value(), 100.f);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 100.f);
  EXPECT_FLOAT_EQ(Rendercamera::distanciaMaxCamera, 100.f);
  EXPECT_TRUE(fog().enabled);
  EXPECT_EQ(fog().color, (Color{0.2f, 0.3f, 0.4f, 1.f}));
  // The fog end equals the far distance and the start is 1.5 times that: 100 gives 150. The
  // camera's own 800 is gone because the slider's value replaced it within the same frame.
  EXPECT_FLOAT_EQ(rc->fogEndDistance, 100.f);
  EXPECT_FLOAT_EQ(rc->fogStartDistance, 150.f);
  EXPECT_FLOAT_EQ(fog().end, 100.f);
  EXPECT_FLOAT_EQ(fog().start, 150.f);
  EXPECT_FLOAT_EQ(prefs().getFloat("fardacamera"), 100.f);
}

TEST_F(ViewDistanceTest, BeforeTheFirstFrameTheFogEndIsTheCamerasFarDistance) {
  // The slider's minimum of 0 differs from the camera's 800, so the result shows which of them
  // start() used: 800 * 1.5 = 1200.
  build(0, 1000, 800);
  rc->start();  // only the restore, without the frame step
  EXPECT_FLOAT_EQ(rc->fogEndDistance, 800.f);
  EXPECT_FLOAT_EQ(rc->fogStartDistance, 1200.f);
  EXPECT_FLOAT_EQ(fog().end, 800.f);
  EXPECT_FLOAT_EQ(fog().start, 1200.f);
}

TEST_F(ViewDistanceTest, DensityFallsFromMaximumAtZeroToNoneAtTheSliderMaximum) {
  build(0, 1000);
  frames(1);
  // Density is the maximum times (1 - distance / slider maximum): at 250 that is 0.02 * 0.75 =
  // 0.015. The step from 1000 back to 250 checks that it rises again as well as falls.
  const std::pair<float, float> cases[] = {{0.f, 0.02f}, {500.f, 0.01f}, {1000.f, 0.f}, {250.f, 0.015f}};
  for (const auto& [distance, density] : cases) {
    slider->setValue(distance);
    frames(1);
    EXPECT_FLOAT_EQ(camera->farClipPlane, distance);
    EXPECT_NEAR(rc->fogDensity, density, 1e-7f) << distance;
    EXPECT_NEAR(fog().density, density, 1e-7f) << distance;
    EXPECT_FLOAT_EQ(fog().end, distance);
    EXPECT_FLOAT_EQ(fog().start, distance * 1.5f);
    EXPECT_FLOAT_EQ(prefs().getFloat("fardacamera"), distance);
  }
}

TEST_F(ViewDistanceTest, StoredDistanceIsRestoredAndClampedBySlider) {
  prefs().setFloat("fardacamera", 640.f);
  build(50, 1000);
  frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 640.f);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 640.f);

  // Beyond the slider's range, so the slider holds it at 1000. That is the maximum, where the
  // density formula reaches zero.
  prefs().setFloat("fardacamera", 5000.f);
  build(50, 1000);
  frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 1000.f);
  EXPECT_FLOAT_EQ(rc->fogDensity, 0.f);
}

TEST_F(ViewDistanceTest, DamagedStoredDistanceCountsAsMissingWithALogLine) {
  // Neither value is a usable distance, so the slider minimum of 50 is used as on a first run. The
  // stored number is then replaced by 50, which the last check in the loop confirms.
  for (float damaged : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    prefs().setFloat("fardacamera", damaged);
    build(50, 1000);
    frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 50.f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 50.f);
    EXPECT_FLOAT_EQ(prefs().getFloat("fardacamera"), 50.f);
  }
  int lines = 0;
  for (const LogLine& l : engine->log().captured())
    lines += l.text.find("is damaged") != std::string::npos ? 1 : 0;
  // One line for each of the two damaged values; a message repeated on each frame or read would
  // raise the count.
  EXPECT_EQ(lines, 2);
}

TEST_F(ViewDistanceTest, OtherFogChangesAreUndoneOnTheNextFrame) {
  build(0, 1000);
  frames(1);
  slider->setValue(400);
  frames(1);
  // Values written from outside last until the next frame, when they are worked out again from the
  // slider: end 400 and density 0.02 * (1 - 400 / 1000) = 0.012. Code that wants another distance
  // has to move the slider.
  engine->render().fog.end = 12;
  engine->render().fog.density = 1;
  camera->farClipPlane = 3;
  frames(1);
  EXPECT_FLOAT_EQ(fog().end, 400.f);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 400.f);
  EXPECT_FLOAT_EQ(fog().density, 0.012f);
}

class PostProcessingTest : public GraphicsSettingsTest {
 protected:
  // The material name is set after the component has been added, so awake() is called by hand to
  // run with the name in place.
  ShaderToggle& toggle() {
    auto& t = add<ShaderToggle>(object("Shader"));
    t.postProcessingMaterial = "PosProcessamento";
    t.awake();
    return t;
  }
  // Looked up by the same name as the component's, so the test reads and changes the material that
  // the toggle works on.
  Material& material() { return *ResourceLibrary::of(*engine).material("PosProcessamento"); }
};

TEST_F(PostProcessingTest, OnAtFirstRunThenEachToggleFlipsAndIsRemembered) {
  ShaderToggle& t = toggle();
  frames(1);
  EXPECT_EQ(material().getInt("_Enabled"), 1);
  EXPECT_FALSE(prefs().hasKey("PostProcessingEnabled")) << "restoring writes nothing";
  call(t, "TogglePostProcessing");
  // The default of -1 in the reads below separates a stored 0 from a missing key.
  EXPECT_EQ(material().getInt("_Enabled"), 0);
  EXPECT_EQ(prefs().getInt("PostProcessingEnabled", -1), 0);
  call(t, "TogglePostProcessing");
  EXPECT_EQ(material().getInt("_Enabled"), 1);
  EXPECT_EQ(prefs().getInt("PostProcessingEnabled", -1), 1);
  EXPECT_TRUE(backend->writes().empty()) << "no forced save";

  // Any value other than 1 counts as off.
  material().setInt("_Enabled", 7);
  // The toggle decides from the material's present value, not from the stored choice. With 1
  // stored and 7 in the material, it counts as off and becomes 1.
  call(t, "TogglePostProcessing");
  EXPECT_EQ(material().getInt("_Enabled"), 1);
}

TEST_F(PostProcessingTest, StoredChoiceIsRestored) {
  // As with the live value, only 1 means on: a stored 5 is restored as 0.
  for (const auto& [stored, want] : {std::pair{0, 0}, {1, 1}, {5, 0}}) {
    prefs().setInt("PostProcessingEnabled", stored);
    toggle();
    frames(1);
    EXPECT_EQ(material().getInt("_Enabled"), want) << stored;
  }
}

class ShadowsTest : public GraphicsSettingsTest {
 protected:
  // Gives the sun the scene's own shadow type first, then a button pointing at it. What happens to
  // that type is seen after the next frame.
  DisableShadowsButton& button(LightShadows scene) {
    light = &object("Sol").addComponent<Light>();
    light->shadows = scene;
    auto& b = add<DisableShadowsButton>(object("Sombras"));
    b.mainLight = light;
    return b;
  }
  Light* light = nullptr;
};

TEST_F(ShadowsTest, NeverChosenKeepsTheSceneShadowsAndHardBecomesSoftOnTheFirstToggle) {
  for (LightShadows scene : {LightShadows::Hard, LightShadows::None, LightShadows::Soft}) {
    // The toggles of the previous round stored a choice, which would be restored here in place of
    // the scene's setting.
    prefs().deleteKey("ShadowsEnabled");
    auto& b = button(scene);
    frames(1);
    EXPECT_EQ(light->shadows, scene);
    call(b, "ToggleShadows");
    // The button knows two states, soft or not soft. Hard goes to soft and then none, none goes to
    // soft and back, soft goes to none and back. Hard shadows are thus not reached again by
    // toggling.
    const bool wasSoft = scene == LightShadows::Soft;
    EXPECT_EQ(light->shadows, wasSoft ? LightShadows::None : LightShadows::Soft);
    EXPECT_EQ(prefs().getInt("ShadowsEnabled", -1), wasSoft ? 0 : 1);
    call(b, "ToggleShadows");
    EXPECT_EQ(light->shadows, wasSoft ? LightShadows::Soft : LightShadows::None);
  }
}

TEST_F(ShadowsTest, StoredChoiceIsRestored) {
  prefs().setInt("ShadowsEnabled", 0);
  button(LightShadows::Soft);
  frames(1);
  EXPECT_EQ(light->shadows, LightShadows::None);
  // A stored 1 means soft, even where the scene light was set to hard.
  prefs().setInt("ShadowsEnabled", 1);
  button(LightShadows::Hard);
  frames(1);
  EXPECT_EQ(light->shadows, LightShadows::Soft);
}

class ShowFpsTest : public GraphicsSettingsTest {
 protected:
  // The label and the component share one object, and the interval is set before the first frame
  // because that frame starts the countdown.
  ShowFps& readOut(float refresh) {
    GameObject& o = object("Fps");
    label = &add<TextLabel>(o);
    auto& f = add<ShowFps>(o);
    f.refresh = refresh;
    f.m_Text = label;
    return f;
  }
  // Frames at a steady 50 per second; the texts shown, one a frame.
  std::vector<std::string> run(int n) {
    std::vector<std::string> shown;
    for (int i = 0; i < n; ++i) {
      engine->frame(0.02);
      shown.push_back(label->text());
    }
    return shown;
  }
  Label* label = nullptr;
};

TEST_F(ShowFpsTest, RefreshZeroUpdatesEveryFrame) {
  auto& f = readOut(0);
  engine->frame(0.01);  // the smoothed time starts at the first frame's
  EXPECT_EQ(label->text(), "100 FPS");
  // The smoothed time moves a fifth of the way to the new one: 0.01 + 0.2 * (0.02 - 0.01) = 0.012,
  // and 1 / 0.012 is 83.33, shown as a whole number.
  engine->frame(0.02);  // smoothed: 0.012 -> 83.33
  EXPECT_EQ(label->text(), "83 FPS");
  EXPECT_FLOAT_EQ(f.avgFramerate, 83.f);
}

TEST_F(ShowFpsTest, HalfSecondRefreshAtFiftyShowsFiftyAboutTwiceASecond) {
  auto& f = readOut(0.5f);
  // The first frame sets the countdown, so the read-out starts at 0.
  EXPECT_EQ(run(1).front(), "0 FPS");
  int refreshes = 0;
  for (int i = 0; i < 200; ++i) {  // four seconds
    engine->frame(0.02);
    // A countdown at or below zero marks a frame on which the figure was refreshed.
    if (f.timer <= 0.f) {
      ++refreshes;
      EXPECT_EQ(label->text(), "50 FPS");
    }
  }
  EXPECT_EQ(label->text(), "50 FPS");
  EXPECT_FLOAT_EQ(f.avgFramerate, 50.f);
  // Every 26th frame: 25 frames of countdown and the one that restarts it.
  EXPECT_GE(refreshes, 7);
  EXPECT_LE(refreshes, 8);
}

TEST_F(ShowFpsTest, CustomFormatAndPausedGameKeepTheLastFigure) {
  auto& f = readOut(0);
  f.display = "Quadros: {0}/s";
  run(30);
  EXPECT_EQ(label->text(), "Quadros: 50/s");
  // A time scale of zero pauses the game while frames keep running. Even 200 of them must not
  // disturb the last figure.
  engine->time().setTimeScale(0);
  run(200);
  EXPECT_EQ(label->text(), "Quadros: 50/s");
}

TEST_F(GraphicsSettingsTest, ZoomSliderSetsTheChaseCameraDistanceEveryFrame) {
  auto& chase = object("Camera").addComponent<ChaseCamera>();
  // Starts at a value that differs from both slider positions, so each check needs a real write
  // from the component.
  chase.followDistance = 9;
  GameObject& s = object("Zoom");
  auto& slider = s.addComponent<Slider>();
  // The range of 4 to 20 takes in both 12 and 6, so the slider's limits do not alter the values
  // being passed on.
  slider.setMaxValue(20);
  slider.setMinValue(4);
  slider.setValue(12);
  auto& z = add<zoomcamera>(object("Zoom"));
  z.camera = &chase;
  z.zoom = &slider;
  frames(1);
  EXPECT_FLOAT_EQ(chase.followDistance, 12.f);
  slider.setValue(6);
  frames(1);
  EXPECT_FLOAT_EQ(chase.followDistance, 6.f);
  EXPECT_TRUE(prefs().entries().empty()) << "nothing is saved";
}

}  // namespace
}  // namespace boleia::test
