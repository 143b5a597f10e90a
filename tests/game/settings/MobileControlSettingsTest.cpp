// The driving-control values: handed to the vehicle package every frame,
// stored only on pause, focus gain and quit; the separate slider panel.

#include <gtest/gtest.h>

#include "game/GameFixture.hpp"
#include "packages/vehicle/DrivingSettings.hpp"
#include "platform/ui/Slider.hpp"
#include "settings/ConfigurationPanel.hpp"
#include "settings/MobileControlSettings.hpp"
#include "settings/MobileControlSliders.hpp"

#include <limits>

namespace boleia::test {
namespace {

// The vehicle's DrivingSettings is the receiving end: tests change the control values on one side
// and read here what reached the driving.
class MobileControlSettingsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine->createScene("Cidade");
    driving = &object("Caminhao").addComponent<DrivingSettings>();
  }
  // Made inactive so the scene's fields are in before its creation hook.
  MobileControlSettings& controls(bool withSettings = true) {
    GameObject& o = object("Controles");
    o.setActive(false);
    auto& m = add<MobileControlSettings>(o);
    if (withSettings) m.settings = driving;
    o.setActive(true);
    return m;
  }
  // Matches the whole text, so other log lines do not count and a reworded message would.
  int errorLines() {
    int n = 0;
    for (const LogLine& l : engine->log().captured())
      n += l.text == "MobileControlSettings: DrivingSettings not set!" ? 1 : 0;
    return n;
  }
  // The order is button sensitivity, button gravity, tilt sensitivity; on a first run these are 3,
  // 5 and 2.
  void expectDriving(float s, float g, float tilt) {
    EXPECT_FLOAT_EQ(driving->buttonSensitivity, s);
    EXPECT_FLOAT_EQ(driving->buttonGravity, g);
    EXPECT_FLOAT_EQ(driving->tiltSensitivity, tilt);
  }
  DrivingSettings* driving = nullptr;
};

TEST_F(MobileControlSettingsTest, FirstRunHandsTheDefaultsOnEveryFrameAndStoresNothingYet) {
  controls();
  frames(1);
  expectDriving(3, 5, 2);
  // The values are handed on each frame, not just when they change, so a direct write to
  // DrivingSettings lasts until the next frame. A lasting change has to go through the controls.
  driving->buttonSensitivity = 9;  // any other writer is overridden
  frames(1);
  expectDriving(3, 5, 2);
  for (const char* key : {"UIButtonSensitivity", "UIButtonGravity", "gyroSensitivity"})
    EXPECT_FALSE(prefs().hasKey(key)) << key;
}

TEST_F(MobileControlSettingsTest, SlidersReachTheDrivingNextFrameAndAreStoredOnlyByTheApplicationEvents) {
  auto& m = controls();
  frames(1);
  call(m, "SetUIButtonSensitivity", Arg::number(4.5f));
  // A value close to zero must arrive as it is, as no limit is applied on the way.
  call(m, "SetUIButtonGravity", Arg::number(0.05f));  // not clamped
  call(m, "SetGyroSensitivity", Arg::number(12.f));
  frames(1);
  expectDriving(4.5f, 0.05f, 12.f);
  EXPECT_FALSE(prefs().hasKey("UIButtonSensitivity"));

  engine->setFocus(false);  // losing focus stores nothing
  EXPECT_FALSE(prefs().hasKey("UIButtonSensitivity"));
  engine->setBackground(false);  // nor does coming back
  EXPECT_FALSE(prefs().hasKey("UIButtonSensitivity"));
  // Gaining focus is the first event here that stores, and it writes the three values together.
  // The checks before it rule out the setters, the frame, losing focus and returning from the
  // background.
  engine->setFocus(true);
  EXPECT_FLOAT_EQ(prefs().getFloat("UIButtonSensitivity"), 4.5f);
  EXPECT_FLOAT_EQ(prefs().getFloat("UIButtonGravity"), 0.05f);
  EXPECT_FLOAT_EQ(prefs().getFloat("gyroSensitivity"), 12.f);

  call(m, "SetUIButtonSensitivity", Arg::number(6.f));
  // Going to the background stores too. Each event gets a new number, 6 here and 7 for quitting,
  // so a value left by the previous event cannot pass the check.
  engine->setBackground(true);
  EXPECT_FLOAT_EQ(prefs().getFloat("UIButtonSensitivity"), 6.f);
  call(m, "SetUIButtonSensitivity", Arg::number(7.f));
  engine->shutdown();
  // Read from the backend rather than the preferences, which shows that quitting carried the value
  // through to storage.
  EXPECT_FLOAT_EQ(std::get<float>(backend->stored().at("UIButtonSensitivity")), 7.f);
}

TEST_F(MobileControlSettingsTest, StoredValuesAreLoadedAtCreation) {
  prefs().setFloat("UIButtonSensitivity", 4.5f);
  prefs().setFloat("gyroSensitivity", 0.5f);
  auto& m = controls();
  // Checked before any frame has run, so the loading belongs to creation. The gravity key is
  // missing and keeps its default of 5.
  EXPECT_FLOAT_EQ(m.UIButtonSensitivity, 4.5f);
  EXPECT_FLOAT_EQ(m.UIButtonGravity, 5.f);
  EXPECT_FLOAT_EQ(m.gyroSensitivity, 0.5f);
  frames(1);
  expectDriving(4.5f, 5, 0.5f);
}

TEST_F(MobileControlSettingsTest, SceneValuesAreTheDefaultsForMissingKeys) {
  // Built by hand instead of through controls(), because the gravity of 8 has to be set while the
  // object is still inactive. Set after activation, it would come too late to serve as the default
  // when the stored values are read.
  GameObject& o = object("Controles");
  o.setActive(false);
  auto& m = add<MobileControlSettings>(o);
  m.settings = driving;
  m.UIButtonGravity = 8;
  o.setActive(true);
  frames(1);
  expectDriving(3, 8, 2);
}

TEST_F(MobileControlSettingsTest, MissingDrivingSettingsLogsOnceAndDisablesButStillLoads) {
  prefs().setFloat("UIButtonGravity", 1.5f);
  // A value that matches neither the default 5 nor the stored 1.5, so either of them being handed
  // on would show.
  driving->buttonGravity = 0.25f;
  auto& m = controls(false);
  EXPECT_EQ(errorLines(), 1);
  EXPECT_FALSE(m.enabled());
  EXPECT_FLOAT_EQ(m.UIButtonGravity, 1.5f);
  // Being disabled, the component does no work on these frames, so the error is not logged again.
  frames(3);
  EXPECT_EQ(errorLines(), 1);
  EXPECT_FLOAT_EQ(driving->buttonGravity, 0.25f);
  controls(false);
  EXPECT_EQ(errorLines(), 2) << "once per creation";
}

TEST_F(MobileControlSettingsTest, ConfigurationPanelPlacesItsSlidersFromItsOwnCopyOnly) {
  auto& m = controls();
  Slider* sliders[3];
  for (Slider*& s : sliders) {
    s = &object("Slider").addComponent<Slider>();
    // Raised so that the values placed below, up to 7, fit on the slider.
    s->setMaxValue(10);
    // Each slider is wired to the sensitivity setter. If placing a slider raised its change event,
    // the 3 in the controls would be overwritten by 7 or 2.
    s->onValueChanged().addListener([&m](const float& v) { m.SetUIButtonSensitivity(v); });
  }
  GameObject& o = object("Painel");
  auto& p = add<ConfigurationPanel>(o);
  p.UIButtonSensitivitySlider = sliders[0];
  p.UIButtonGravitySlider = sliders[1];
  p.gyroSensitivitySlider = sliders[2];
  // Differs from the 5 held by the controls, so a slider at 7 shows that the panel used its own
  // field.
  p.UIButtonGravity = 7;
  frames(1);
  EXPECT_FLOAT_EQ(sliders[0]->value(), 3.f);
  EXPECT_FLOAT_EQ(sliders[1]->value(), 7.f);
  EXPECT_FLOAT_EQ(sliders[2]->value(), 2.f);
  EXPECT_FLOAT_EQ(m.UIButtonSensitivity, 3.f) << "placing the sliders writes nothing back";
  EXPECT_TRUE(prefs().entries().empty());
  // The panel's handlers change its own three fields. The driving value is still 3 afterwards.
  call(p, "OnUIButtonSensitivityChanged", Arg::number(1.f));
  call(p, "OnUIButtonGravityChanged", Arg::number(2.f));
  call(p, "OnGyroSensitivityChanged", Arg::number(9.f));
  EXPECT_FLOAT_EQ(p.UIButtonSensitivity, 1.f);
  EXPECT_FLOAT_EQ(p.UIButtonGravity, 2.f);
  EXPECT_FLOAT_EQ(p.gyroSensitivity, 9.f);
  EXPECT_FLOAT_EQ(driving->buttonSensitivity, 3.f);
}

TEST_F(MobileControlSettingsTest, DamagedStoredNumberKeepsTheSceneValueWithALogLine) {
  // NaN and infinity are dropped and the scene's 3 and 5 stay in use. The 40 is a finite number
  // and reaches the driving unchanged, so the log gets two lines, not three.
  prefs().setFloat("UIButtonSensitivity", std::numeric_limits<float>::quiet_NaN());
  prefs().setFloat("UIButtonGravity", std::numeric_limits<float>::infinity());
  prefs().setFloat("gyroSensitivity", 40.f);  // out of the sliders' range, yet a number: taken as it is
  auto& m = controls();
  frames(1);
  expectDriving(3, 5, 40);
  int lines = 0;
  for (const LogLine& l : engine->log().captured())
    lines += l.text.find("is damaged") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 2);
  EXPECT_FLOAT_EQ(m.UIButtonGravity, 5.f);
}

TEST_F(MobileControlSettingsTest, SettingsSlidersStartAtTheStoredValuesWithoutWritingBack) {
  prefs().setFloat("UIButtonSensitivity", 4.5f);
  prefs().setFloat("UIButtonGravity", 8.f);
  auto& m = controls();
  Slider* sliders[3];
  int events = 0;
  for (Slider*& s : sliders) {
    s = &object("Slider").addComponent<Slider>();
    s->setMaxValue(10);
    // The listeners are attached after the range is set but before the sliders are placed, so a
    // count of 0 means that placing them raised no event.
    s->onValueChanged().addListener([&events](const float&) { ++events; });
  }
  auto& placer = add<MobileControlSliders>(object("Sliders"));
  // The positions come from the controls, which have already loaded 4.5 and 8. The tilt key is
  // missing, so its slider stands at the default 2.
  placer.controls = &m;
  placer.UIButtonSensitivitySlider = sliders[0];
  placer.UIButtonGravitySlider = sliders[1];
  placer.gyroSensitivitySlider = sliders[2];
  frames(1);
  EXPECT_FLOAT_EQ(sliders[0]->value(), 4.5f);
  EXPECT_FLOAT_EQ(sliders[1]->value(), 8.f);
  EXPECT_FLOAT_EQ(sliders[2]->value(), 2.f);
  EXPECT_EQ(events, 0);
}

}  // namespace
}  // namespace boleia::test
