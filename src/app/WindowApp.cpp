#include "app/WindowApp.hpp"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioOutput.hpp"
#include "platform/core/Engine.hpp"
#include "platform/gl/GlRenderer.hpp"
#include "platform/gl/UiRenderer.hpp"
#include "platform/image/ImageCodec.hpp"
#include "platform/render/Texture.hpp"
#include "platform/ui/UiLayout.hpp"
#include "platform/ui/UiPointer.hpp"
#include "platform/window/SdlEvents.hpp"
#include "platform/window/SdlWindow.hpp"
#include "qa/Runner.hpp"
#include "qa/RunnerHost.hpp"

namespace boleia {

namespace fs = std::filesystem;

std::string fontFile(bool bold) {
  const char* dir = std::getenv("BOLEIA_FONT_DIR");
  const std::string folder = dir && *dir ? dir : "/usr/share/fonts/truetype/dejavu";
  return folder + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
}

namespace {

WindowOptions readWindowSettings(const fs::path& file) {
  WindowOptions o;
  std::ifstream in(file);
  if (!in) return o;
  const auto j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object()) return o;
  auto whole = [&](const char* key, int lo, int hi, int fallback) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return fallback;
    const int v = it->get<int>();
    return v < lo || v > hi ? fallback : v;
  };
  o.width = whole("width", 320, 16384, o.width);
  o.height = whole("height", 200, 16384, o.height);
  if (auto it = j.find("fullscreen"); it != j.end() && it->is_boolean()) o.fullscreen = it->get<bool>();
  if (auto it = j.find("vsync"); it != j.end() && it->is_boolean()) o.vsync = it->get<bool>();
  return o;
}

void writeWindowSettings(const fs::path& file, const SdlWindow& window, Log& log) {
  int w = 0, h = 0;
  window.windowSize(w, h);
  nlohmann::json j = {
      {"width", w}, {"height", h}, {"fullscreen", window.fullscreen()}, {"vsync", window.vsync()}};
  const fs::path tmp = file.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << j.dump(1) << "\n";
    if (!out) {
      log.warn("cannot write the window settings to {}", tmp.string());
      return;
    }
  }
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec) log.warn("cannot write the window settings to {}: {}", file.string(), ec.message());
}

class WindowHost : public RunnerHost {
 public:
  WindowHost(Runner& runner, const WindowOptions& options)
      : runner_(runner),
        engine_(runner.engine()),
        window_(options),
        events_(engine_, window_, pointer_),
        scene_(std::make_shared<GlRenderer>(engine_)),
        ui_(fontFile(false), fontFile(true)) {
    engine_.services().provide<CameraRenderer>(scene_);
    // Sound with the window; a machine without a sound device plays on silent.
    AudioOutput::start(engine_);
    engine_.log().info("window: {} on {} ({})", window_.fullscreen() ? "fullscreen" : "windowed",
                       window_.rendererName(), window_.videoDriver());
  }

  ~WindowHost() override {
    // The engine may outlive this window: no camera draws through it then.
    engine_.services().remove<CameraRenderer>();
  }

  SdlWindow& window() { return window_; }

  void draw() {
    int w = 1, h = 1;
    window_.drawableSize(w, h);
    scene_->renderFrame(w, h);
    layout_.build(engine_, w, h);
    ui_.draw(layout_, &pointer_, w, h, engine_.time().unscaledTime(), *scene_);
  }

  void afterFrame() override {
    events_.pump(layout_);
    if (events_.inBackground()) return;  // minimised: nothing to show
    draw();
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
      // Pace to the target frame rate where vsync does not (or is off).
      const int target = engine_.app().targetFrameRate() > 0 ? engine_.app().targetFrameRate() : 60;
      const auto budget = std::chrono::duration<double>(1.0 / target);
      const auto spent = clock::now() - begin;
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
  }

  void click(float x, float y) override {
    int w = 1, h = 1;
    window_.drawableSize(w, h);
    layout_.build(engine_, w, h);
    const float s = layout_.scale();
    const float px = static_cast<float>(w) * 0.5f + (x - UiLayout::kReferenceWidth * 0.5f) * s;
    const float py = static_cast<float>(h) * 0.5f + (y - UiLayout::kReferenceHeight * 0.5f) * s;
    pointer_.down(UiPointer::kMouse, px, py, layout_);
    pointer_.up(UiPointer::kMouse, px, py, layout_);
  }

  bool textExtent(const Component& widget, float& width, float& height) const override {
    if (!ui_.drawnTextExtent(&widget, width, height)) return false;
    width /= layout_.scale();
    height /= layout_.scale();
    return true;
  }

  bool screenshot(const std::string& file, std::string& error) override {
    int w = 1, h = 1;
    window_.drawableSize(w, h);
    draw();  // the frame as it is now, into the back buffer
    scene_->captureScreen(shot_, w, h);
    rgb_.resize(static_cast<std::size_t>(w) * h * 3);
    const auto& px = shot_.pixels();
    for (std::size_t i = 0, j = 0; i < px.size(); i += 4, j += 3) {
      rgb_[j] = px[i];
      rgb_[j + 1] = px[i + 1];
      rgb_[j + 2] = px[i + 2];
    }
    if (!encodePng(file, w, h, rgb_, error)) return false;
    engine_.log().info("screenshot {} ({}x{})", file, w, h);
    return true;
  }

 private:
  Runner& runner_;
  Engine& engine_;
  SdlWindow window_;
  UiPointer pointer_;
  SdlEvents events_;
  std::shared_ptr<GlRenderer> scene_;
  UiRenderer ui_;
  UiLayout layout_;
  Texture shot_;
  std::vector<std::uint8_t> rgb_;
};

}  // namespace

int runWindowed(RunnerOptions options, bool dataDirGiven) {
  if (!dataDirGiven) {
    const fs::path pref = SdlWindow::preferencesFolder();
    if (!pref.empty()) options.dataDir = pref;
  }
  const fs::path settingsFile = options.dataDir.empty() ? fs::path() : options.dataDir / "window.json";
  Runner runner(std::move(options));
  std::unique_ptr<WindowHost> host;
  try {
    host = std::make_unique<WindowHost>(runner, readWindowSettings(settingsFile));
    runner.setHost(host.get());
  } catch (const std::exception& e) {
    runner.engine().log().warn("{}", e.what());
  }
  const int status = runner.run();
  if (host && !settingsFile.empty()) writeWindowSettings(settingsFile, host->window(), runner.engine().log());
  runner.setHost(nullptr);
  host.reset();
  return status;
}

}  // namespace boleia
