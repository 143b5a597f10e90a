#include "app/WindowApp.hpp"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "app/WindowSettingsFile.hpp"
#include "platform/audio/AudioOutput.hpp"
#include "platform/core/Engine.hpp"
#include "platform/gl/FittedTextMeasure.hpp"
#include "platform/gl/GlRenderer.hpp"
#include "platform/gl/UiRenderer.hpp"
#include "platform/image/ImageCodec.hpp"
#include "platform/render/ScreenCapture.hpp"
#include "platform/render/Texture.hpp"
#include "platform/ui/UiLayout.hpp"
#include "platform/ui/UiPointer.hpp"
#include "platform/window/SdlEvents.hpp"
#include "platform/window/SdlWindow.hpp"
#include "qa/Runner.hpp"
#include "qa/RunnerHost.hpp"
#include "settings/ConfigurarJanela.hpp"

namespace boleia {

namespace fs = std::filesystem;

std::string fontFile(bool bold) {
  return interfaceFontFile(bold);
}

namespace {

class WindowHost;

// The game's own screenshots (the camera buttons): the frame drawn again as
// it is at that moment, with an interface layout of its own, since the
// press that asks for it may come while the window's layout is in use.
class WindowScreenCapture : public ScreenCapture {
 public:
  explicit WindowScreenCapture(WindowHost& host) : host_(host) {}
  bool captureScreen(int& width, int& height, std::vector<std::uint8_t>& rgba, std::string& error) override;

 private:
  WindowHost& host_;
};

class WindowHost : public RunnerHost {
 public:
  // `sizeFixed`: the command line asked for the window's size, which the
  // player's settings then leave alone (screenshots at a given size).
  WindowHost(Runner& runner, const WindowOptions& options, bool sizeFixed)
      : runner_(runner),
        engine_(runner.engine()),
        window_(options),
        events_(engine_, window_, pointer_),
        scene_(std::make_shared<GlRenderer>(engine_)),
        ui_(fontFile(false), fontFile(true), &engine_.log()),
        sizeFixed_(sizeFixed) {
    DisplaySettings& display = engine_.display();
    display.vsync = options.vsync;
    display.fullscreen = window_.fullscreen();
    applied_ = display;
    engine_.services().provide<CameraRenderer>(scene_);
    engine_.services().provide<ScenePreparer>(scene_);
    engine_.services().provide<ScreenCapture>(std::make_shared<WindowScreenCapture>(*this));
    // Sound with the window; a machine without a sound device plays on silent.
    AudioOutput::start(engine_);
    engine_.log().info("window: {} on {} ({})", window_.fullscreen() ? "fullscreen" : "windowed",
                       window_.rendererName(), window_.videoDriver());
  }

  ~WindowHost() override {
    // The engine may outlive this window: no camera draws through it then.
    engine_.services().remove<CameraRenderer>();
    engine_.services().remove<ScenePreparer>();
    engine_.services().remove<ScreenCapture>();
  }

  SdlWindow& window() { return window_; }

  void draw() { drawWith(layout_); }

  bool captureForGame(int& w, int& h, std::vector<std::uint8_t>& rgba) {
    capture(w, h);
    rgba.assign(shot_.pixels().begin(), shot_.pixels().end());
    capturedThisFrame_ = true;
    return true;
  }

  // The frame as it is now, drawn into the back buffer and read into shot_.
  void capture(int& w, int& h) {
    window_.drawableSize(w, h);
    drawWith(captureLayout_);
    scene_->captureScreen(shot_, w, h);
  }

  void captureRgb(int& w, int& h, std::vector<std::uint8_t>& rgb) {
    capture(w, h);
    rgb.resize(static_cast<std::size_t>(w) * h * 3);
    const auto& px = shot_.pixels();
    for (std::size_t i = 0, j = 0; i < px.size(); i += 4, j += 3) {
      rgb[j] = px[i];
      rgb[j + 1] = px[i + 1];
      rgb[j + 2] = px[i + 2];
    }
  }

  void afterFrame() override {
    events_.pump(layout_);
    applyDisplay();
    if (events_.inBackground()) return;  // minimised: nothing to show
    // A camera button's capture drew this frame already, without the hidden
    // interface: that is what is shown, rather than drawing it all twice.
    if (!capturedThisFrame_) draw();
    capturedThisFrame_ = false;
    window_.swap();
  }

  void play() override {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!runner_.stopRequested()) {
      const auto begin = clock::now();
      const double dt = std::min(std::chrono::duration<double>(begin - last).count(), 0.25);
      last = begin;
      engine_.frame(dt);
      afterFrame();
      if (events_.inBackground()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        continue;
      }
      // Pace to the player's frame cap where vsync does not (or is off);
      // no cap: as fast as the frames come.
      const int cap = engine_.display().frameCap;
      if (cap <= 0) continue;
      const auto budget = std::chrono::duration<double>(1.0 / cap);
      const auto spent = clock::now() - begin;
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
  }

  void click(float x, float y) override {
    int w = 1, h = 1;
    window_.drawableSize(w, h);
    layout_.build(engine_, w, h);
    const glm::vec2 p = layout_.fromReference(x, y);
    pointer_.down(UiPointer::kMouse, p.x, p.y, layout_);
    pointer_.up(UiPointer::kMouse, p.x, p.y, layout_);
  }

  bool windowKey(const std::string& name) override { return events_.sendWindowKey(name); }

  bool textExtent(const Component& widget, float& width, float& height) const override {
    if (!ui_.drawnTextExtent(&widget, width, height)) return false;
    width /= layout_.scale();
    height /= layout_.scale();
    return true;
  }

  bool interfaceFigures(InterfaceFigures& out) const override {
    out.textLayouts = ui_.layoutsDone();
    out.drawCalls = ui_.drawCalls();
    out.iconSize = ui_.iconSize();
    return true;
  }

  bool screenshot(const std::string& file, std::string& error) override {
    int w = 1, h = 1;
    captureRgb(w, h, rgb_);  // the frame as it is now, into the back buffer
    if (!encodePng(file, w, h, rgb_, error)) return false;
    engine_.log().info("screenshot {} ({}x{})", file, w, h);
    return true;
  }

 private:
  // What the settings changed since the last frame reaches the window; F11
  // (the window's own switch) is written back so the two agree, and
  // remembered as the settings' choice is (not for a size the command line
  // fixed, which the player's settings leave alone).
  void applyDisplay() {
    DisplaySettings& want = engine_.display();
    if (events_.fullscreenToggled()) {
      want.fullscreen = applied_.fullscreen = window_.fullscreen();
      if (!sizeFixed_) ConfigurarJanela::rememberFullscreen(engine_, want.fullscreen);
    }
    if (want.vsync != applied_.vsync) window_.setVsync(want.vsync);
    if (!sizeFixed_ && want.fullscreen != applied_.fullscreen) window_.setFullscreen(want.fullscreen);
    const bool resized = want.width != applied_.width || want.height != applied_.height;
    if (!sizeFixed_ && (resized || want.fullscreen != applied_.fullscreen) && !want.fullscreen)
      window_.setSize(want.width, want.height);
    if (sizeFixed_) want.fullscreen = window_.fullscreen();
    applied_ = want;
  }

  void drawWith(UiLayout& layout) {
    int w = 1, h = 1;
    window_.drawableSize(w, h);
    scene_->renderFrame(w, h);
    layout.build(engine_, w, h);
    ui_.draw(layout, &pointer_, w, h, engine_.time().unscaledTime(), *scene_);
  }

  Runner& runner_;
  Engine& engine_;
  SdlWindow window_;
  UiPointer pointer_;
  SdlEvents events_;
  std::shared_ptr<GlRenderer> scene_;
  UiRenderer ui_;
  UiLayout layout_;
  UiLayout captureLayout_;
  Texture shot_;
  std::vector<std::uint8_t> rgb_;
  bool sizeFixed_ = false;
  bool capturedThisFrame_ = false;
  DisplaySettings applied_;
};

bool WindowScreenCapture::captureScreen(int& width, int& height, std::vector<std::uint8_t>& rgba,
                                        std::string&) {
  return host_.captureForGame(width, height, rgba);
}

}  // namespace

int runWindowed(RunnerOptions options, bool dataDirGiven) {
  if (!dataDirGiven) {
    const fs::path pref = SdlWindow::preferencesFolder();
    if (!pref.empty()) options.dataDir = pref;
  }
  std::optional<WindowSettingsFile> settings;
  if (!options.dataDir.empty()) settings.emplace(options.dataDir / "window.json");
  const int askedWidth = options.windowWidth, askedHeight = options.windowHeight;
  const bool sizeFixed = askedWidth > 0 && askedHeight > 0;
  Runner runner(std::move(options));
  std::unique_ptr<WindowHost> host;
  try {
    WindowOptions window = settings ? settings->read(runner.engine().log()) : WindowOptions{};
    if (sizeFixed) {
      // A size asked for on the command line (screenshots, checks at a
      // screen's size): windowed, and not remembered over the player's own.
      window.width = askedWidth, window.height = askedHeight;
      window.fullscreen = false;
      settings.reset();
    }
    host = std::make_unique<WindowHost>(runner, window, sizeFixed);
    runner.setHost(host.get());
  } catch (const std::exception& e) {
    runner.engine().log().warn("{}", e.what());
  }
  const int status = runner.run();
  if (host && settings) settings->write(host->window(), runner.engine().log());
  runner.setHost(nullptr);
  host.reset();
  return status;
}

}  // namespace boleia
