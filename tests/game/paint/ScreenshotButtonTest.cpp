// The camera button: file name, hidden interface, flash and the failed write.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "game/GameFixture.hpp"
#include "paint/ScreenshotButton.hpp"
#include "platform/core/WallClock.hpp"
#include "platform/image/ImageCodec.hpp"
#include "platform/render/ScreenCapture.hpp"
#include "platform/render/Texture.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"

namespace boleia::test {
namespace {

namespace fs = std::filesystem;

constexpr LocalDateTime kMarch5{2024, 3, 5, 14, 7, 9};

TEST(ScreenshotName, StampAndEveryPngOfTheBaseRemoved) {
  EXPECT_EQ(ScreenshotButton::fileNameFor("screenshot.png", kMarch5), "screenshot_2024-03-05_14-07-09.png");
  EXPECT_EQ(ScreenshotButton::fileNameFor("screenshot", kMarch5), "screenshot_2024-03-05_14-07-09.png");
  EXPECT_EQ(ScreenshotButton::fileNameFor("foto.pngcaminhao.png", kMarch5),
            "fotocaminhao_2024-03-05_14-07-09.png");
  EXPECT_EQ(ScreenshotButton::fileNameFor(".p.pngng", kMarch5), ".png_2024-03-05_14-07-09.png");
}

// A 4 × 2 screen, red where the hidden panel would be drawn while it shows.
class FakeScreen : public ScreenCapture {
 public:
  GameObject* panel = nullptr;
  bool panelSeen = false;
  bool captureScreen(int& w, int& h, std::vector<std::uint8_t>& rgba, std::string&) override {
    w = 4;
    h = 2;
    panelSeen = panel && panel->activeInHierarchy();
    rgba.assign(4 * 2 * 4, 0);
    rgba[0] = panelSeen ? 255 : 0;
    return true;
  }
};

class Screenshot : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    dir = fs::temp_directory_path() / ("boleia-shot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine->app().setPersistentDataPath(dir);
    engine->services().provide<WallClock>(std::make_shared<FixedClock>(kMarch5));
    screen =
        &static_cast<FakeScreen&>(engine->services().provide<ScreenCapture>(std::make_shared<FakeScreen>()));

    GameObject& canvas = object("Canvas");
    button = &object("Camera", &canvas).addComponent<Button>();
    status = &object("Status", &canvas).addComponent<Label>();
    panel = &object("Painel", &canvas);
    hiddenBefore = &object("Dica", &canvas);
    hiddenBefore->setActive(false);
    flash = &object("Flash", &canvas).addComponent<Image>();
    flash->color = {1, 1, 1, 1};
    flash->gameObject().setActive(false);
    screen->panel = panel;

    GameObject& o = object("Foto");
    o.setActive(false);
    shot = &add<ScreenshotButton>(o);
    shot->screenshotButton = button;
    shot->statusText = status;
    shot->flashImage = flash;
    shot->flashCurve = Curve({{0, 1}, {1, 0}});
    shot->objectsToDeactivate = {panel, hiddenBefore};
    o.setActive(true);
    frames(1);
  }
  void TearDown() override {
    GameFixture::TearDown();
    fs::remove_all(dir);
  }
  fs::path dir;
  FakeScreen* screen = nullptr;
  Button* button = nullptr;
  Label* status = nullptr;
  GameObject* panel = nullptr;
  GameObject* hiddenBefore = nullptr;
  Image* flash = nullptr;
  ScreenshotButton* shot = nullptr;
};

// The press only captures; the picture is written on its own thread and
// reported in a frame after it is on disk.
TEST_F(Screenshot, WritesTheStampedPictureWithoutTheInterfaceAndShowsItAgain) {
  button->onClick().invoke();
  EXPECT_TRUE(shot->writing);
  EXPECT_TRUE(panel->activeSelf());  // back at once: only the capture needed it hidden
  EXPECT_TRUE(status->text().empty());
  for (int i = 0; i < 500 && shot->writing; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    frames(1);
  }
  ASSERT_FALSE(shot->writing);
  const fs::path file = dir / "screenshot_2024-03-05_14-07-09.png";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_FALSE(screen->panelSeen);
  std::string error;
  const auto picture = loadImageFile(file, error);
  ASSERT_TRUE(picture) << error;
  EXPECT_EQ(picture->width(), 4);
  EXPECT_EQ(picture->pixel(0, 0), (Rgba8{0, 0, 0, 255}));
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(hiddenBefore->activeSelf());  // hidden before the press, shown after it
  EXPECT_EQ(status->text(), "Screenshot saved to " + file.string());
  EXPECT_TRUE(engine->log().contains("Screenshot saved to " + file.string()));
  EXPECT_EQ(shot->lastPath, file.string());
}

// 0.1 s at 60 frames a second: six or seven frames, the first at the curve's start.
TEST_F(Screenshot, FlashShowsTheCurveForItsDurationThenHides) {
  call(*shot, "TakeScreenshot");
  EXPECT_FALSE(flash->gameObject().activeSelf());  // not before the picture is on disk
  call(*shot, "FinishWriting");
  ASSERT_TRUE(flash->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(flash->color.a, 1.f);
  int shown = 1;
  while (flash->gameObject().activeSelf() && shown < 20) {
    frames(1);
    if (flash->gameObject().activeSelf()) ++shown;
  }
  EXPECT_GE(shown, 6);
  EXPECT_LE(shown, 7);
  EXPECT_FALSE(flash->gameObject().activeSelf());
}

TEST_F(Screenshot, AFailedWriteBringsTheInterfaceBackAndSaysSo) {
  engine->app().setPersistentDataPath(dir / "nao-existe");
  button->onClick().invoke();
  shot->FinishWriting();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(hiddenBefore->activeSelf());
  EXPECT_FALSE(flash->gameObject().activeSelf());
  EXPECT_EQ(status->text(), ScreenshotButton::kNotSaved);
  EXPECT_TRUE(shot->lastPath.empty());
  EXPECT_TRUE(fs::is_empty(dir));
}

// A pause panel that leaves the picture whole hides the camera's own object.
TEST_F(Screenshot, ACameraHidingItsOwnObjectWritesWithoutAFlash) {
  shot->objectsToDeactivate.emplace_back(&shot->gameObject());
  button->onClick().invoke();
  shot->FinishWriting();
  EXPECT_TRUE(fs::exists(dir / "screenshot_2024-03-05_14-07-09.png"));
  EXPECT_TRUE(shot->gameObject().activeSelf());
  EXPECT_FALSE(flash->gameObject().activeSelf());
  EXPECT_FALSE(engine->log().contains("cannot start a sequence"));
}

// Two presses in one frame: the second waits for the first picture, and a
// scene left with a picture on its way still writes it.
TEST_F(Screenshot, ASecondPressWaitsForTheFirstPictureAndLeavingTheSceneWritesIt) {
  shot->screenshotFilename = "a";
  button->onClick().invoke();
  shot->screenshotFilename = "b";
  button->onClick().invoke();
  EXPECT_TRUE(fs::exists(dir / "a_2024-03-05_14-07-09.png"));
  EXPECT_TRUE(engine->log().contains("Screenshot saved to " + (dir / "a_2024-03-05_14-07-09.png").string()));
  engine->destroy(shot->gameObject());
  frames(1);
  EXPECT_TRUE(fs::exists(dir / "b_2024-03-05_14-07-09.png"));
}

TEST_F(Screenshot, WithoutAScreenNothingIsWrittenAndThePlayerIsTold) {
  engine->services().remove<ScreenCapture>();
  button->onClick().invoke();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(status->text(), ScreenshotButton::kNotSaved);
  EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
}  // namespace boleia::test
