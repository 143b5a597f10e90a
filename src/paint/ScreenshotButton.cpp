#include "paint/ScreenshotButton.hpp"

#include <atomic>
#include <cstdio>
#include <thread>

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
  t.field("writing", &ScreenshotButton::writing);
  t.op("TakeScreenshot", &ScreenshotButton::TakeScreenshot);
  t.op("FinishWriting", &ScreenshotButton::FinishWriting);
}

// The picture on its way to disk. The thread owns every field but `done`
// until it sets `done`; the frame reads them after joining it.
struct ScreenshotButton::Writing {
  std::thread thread;
  std::atomic<bool> done{false};
  bool saved = false;
  bool flash = false;  // the camera's own object was shown while capturing
  std::string path, error;
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba, png;

  void run() {
    saved = encodePngFromRgba(width, height, rgba, png, error) && writeFileAtomic(path, png, error);
    done.store(true, std::memory_order_release);
  }
};

ScreenshotButton::ScreenshotButton() : writing_(std::make_unique<Writing>()) {}

ScreenshotButton::~ScreenshotButton() {
  if (writing_->thread.joinable()) writing_->thread.join();  // a picture taken is written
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

void ScreenshotButton::TakeScreenshot() {
  FinishWriting();  // one picture at a time
  showObjects(false);
  Writing& w = *writing_;
  w.path = engine().app().persistentDataPath().string() + "/" +
           fileNameFor(screenshotFilename, WallClock::of(engine()).now());
  // A camera that hides its own object (a pause panel leaving the picture
  // whole) has no flash: a sequence needs its owner shown.
  w.flash = gameObject().activeInHierarchy();
  std::string error;
  ScreenCapture* screen = engine().services().get<ScreenCapture>();
  const bool captured = screen ? screen->captureScreen(w.width, w.height, w.rgba, error) : false;
  if (!screen) error = "no screen to capture";
  showObjects(true);
  if (!captured) {
    report(false, w.path, error);
    return;
  }
  w.done.store(false, std::memory_order_relaxed);
  w.error.clear();
  w.thread = std::thread([&w] { w.run(); });
  writing = true;
}

void ScreenshotButton::update() {
  if (writing && writing_->done.load(std::memory_order_acquire)) FinishWriting();
}

void ScreenshotButton::FinishWriting() {
  if (!writing) return;
  writing = false;
  Writing& w = *writing_;
  if (!w.thread.joinable()) return;  // set by hand with nothing on its way
  w.thread.join();
  if (w.saved && w.flash && gameObject().activeInHierarchy()) startSequence(flash());
  report(w.saved, w.path, w.error);
}

void ScreenshotButton::report(bool saved, const std::string& path, const std::string& error) {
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
