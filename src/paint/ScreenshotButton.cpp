#include "paint/ScreenshotButton.hpp"

#include <cstdio>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/core/WallClock.hpp"
#include "platform/image/ImageCodec.hpp"
#include "platform/os/AtomicFile.hpp"
#include "platform/render/ScreenCapture.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"

namespace boleia {

BOLEIA_COMPONENT(ScreenshotButton) {
  t.field("screenshotButton", &ScreenshotButton::screenshotButton);
  t.field("screenshotFilename", &ScreenshotButton::screenshotFilename);
  t.field("statusText", &ScreenshotButton::statusText);
  t.field("flashImage", &ScreenshotButton::flashImage);
  t.field("flashDuration", &ScreenshotButton::flashDuration);
  t.field("flashCurve", &ScreenshotButton::flashCurve);
  t.field("objectsToDeactivate", &ScreenshotButton::objectsToDeactivate);
  t.field("lastPath", &ScreenshotButton::lastPath);
  t.op("TakeScreenshot", &ScreenshotButton::TakeScreenshot);
}

std::string ScreenshotButton::fileNameFor(std::string base, const LocalDateTime& at) {
  for (std::size_t p = base.find(".png"); p != std::string::npos; p = base.find(".png", p)) base.erase(p, 4);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "_%04d-%02d-%02d_%02d-%02d-%02d.png", at.year, at.month, at.day, at.hour,
                at.minute, at.second);
  return base + stamp;
}

void ScreenshotButton::start() {
  if (Button* button = screenshotButton.get()) {
    const ComponentRef<ScreenshotButton> self(this);
    button->onClick().addListener([self] {
      if (ScreenshotButton* c = self.get()) c->TakeScreenshot();
    });
  }
}

void ScreenshotButton::showObjects(bool on) {
  for (const ObjectRef<>& ref : objectsToDeactivate)
    if (GameObject* o = ref.get()) o->setActive(on);
}

bool ScreenshotButton::writePicture(const std::string& path, std::string& error) {
  ScreenCapture* screen = engine().services().get<ScreenCapture>();
  if (!screen) {
    error = "no screen to capture";
    return false;
  }
  int width = 0, height = 0;
  if (!screen->captureScreen(width, height, rgb_, error)) return false;
  if (!encodePngToMemory(width, height, rgb_, png_, error, PngEffort::Fast)) return false;
  return writeFileAtomic(path, png_, error);
}

void ScreenshotButton::TakeScreenshot() {
  showObjects(false);
  const std::string path = engine().app().persistentDataPath().string() + "/" +
                           fileNameFor(screenshotFilename, WallClock::of(engine()).now());
  std::string error;
  const bool saved = writePicture(path, error);
  // A camera that hides its own object (a pause panel leaving the picture
  // whole) has no flash: a sequence needs its owner shown.
  if (saved && gameObject().activeInHierarchy()) startSequence(flash());
  showObjects(true);
  Label* label = statusText.get();
  if (!saved) {
    lastPath.clear();
    if (label) label->setText(kNotSaved);
    engine().log().warn("{} ({})", kNotSaved, error);
    return;
  }
  lastPath = path;
  const std::string line = kSavedPrefix + path;
  if (label) label->setText(line);
  engine().log().info("{}", line);
}

// One step a frame: the curve's value at the progress so far, until the
// flash has lasted its duration of game time.
Sequence ScreenshotButton::flash() {
  ComponentRef<Image> image = flashImage;
  Image* img = image.get();
  if (!img) co_return;
  img->gameObject().setActive(true);
  Color colour = img->color;
  colour.a = 0.f;
  float elapsed = 0.f;
  while (elapsed < flashDuration) {
    img = image.get();
    if (!img) co_return;
    colour.a = flashCurve.evaluate(elapsed / flashDuration);
    img->color = colour;
    elapsed += engine().time().deltaTime();
    co_await wait::nextFrame();
  }
  if ((img = image.get())) img->gameObject().setActive(false);
}

}  // namespace boleia
