/*
 * Measures how long the engine takes to update, draw and finish a fixed scene, and prints the
 * averages as one JSON line. runRenderBench reads the options, opens a window, builds the chosen
 * scene once and then runs a single loop for warm-up and timed frames alike. Movement and label
 * texts follow from the frame number, not the clock, so two runs with the same options put the
 * same work to the engine. Four time stamps cut each frame into logic, submission and waiting, and
 * the sums start afresh when the warm-up ends.
 */
#include "app/bench/RenderBench.hpp"

#include <epoxy/gl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "app/WindowApp.hpp"
#include "platform/core/Engine.hpp"
#include "platform/gl/GlRenderer.hpp"
#include "platform/gl/UiRenderer.hpp"
#include "platform/image/ImageCodec.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Primitives.hpp"
#include "platform/render/Texture.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiLayout.hpp"
#include "platform/window/SdlWindow.hpp"

namespace boleia {

namespace {

constexpr int kWidth = 1280, kHeight = 720;
// 500 boxes. Centred on the origin at 4.5 apart, their centres span -54 to 54 in x and -42.75 to
// 42.75 in z.
constexpr int kGridX = 25, kGridZ = 20;
constexpr float kSpacing = 4.5f;
// The step is in radians per frame: 620 frames turn the camera by 2.48, a bit over a third of a
// circle. At height 22 it passes well above the tallest box, which is scaled to 4.
constexpr float kOrbitRadius = 55.f, kOrbitHeight = 22.f, kOrbitStart = 0.6f, kOrbitStep = 0.004f;

// Seconds on the given clock. Only differences between two readings of the same clock mean
// anything: the monotonic one gives elapsed time, the process one CPU time summed over its
// threads, the thread one the caller's CPU time alone.
double now(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Mesa starts one rasterizer thread per CPU the process may use ("llvmpipe-N").
int llvmpipeThreads() {
  // Counted by thread name from /proc, so the result is 0 under a driver that starts no such
  // threads. A thread that ends during the walk fails to read and is left out.
  int n = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream in(task.path() / "comm");
    std::string name;
    if (std::getline(in, name) && name.rfind("llvmpipe-", 0) == 0) ++n;
  }
  return n;
}

// The second field of statm is the resident set in pages, hence the page size: 25600 pages of 4096
// bytes are 100 MB. If the file cannot be read the result is 0.
double rssMb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Turns +Z towards `dir`. `dir` must not be zero or parallel to `up`, or the rotation is
// undefined; the sun, shining mostly downwards, therefore passes Z as its up.
glm::quat lookRotation(const glm::vec3& dir, const glm::vec3& up) {
  return glm::quatLookAtLH(glm::normalize(dir), up);
}

std::shared_ptr<Texture> checkerboard() {
  auto t = std::make_shared<Texture>(256, 256, "checker");
  auto& px = t->editPixels();
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      // Squares of 32 pixels, eight to a side. Pixel (40, 0) gives 1 + 0, an odd sum, so it gets
      // the darker colour.
      const bool light = ((x / 32) + (y / 32)) % 2 == 0;
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * 256 + x) * 4];
      p[0] = light ? 230 : 64, p[1] = light ? 230 : 77, p[2] = light ? 230 : 179, p[3] = 255;
    }
  return t;
}

}  // namespace

// Returns 0 after a measured run, 1 when setup or drawing throws, and 2 for a command line it
// cannot use.
int runRenderBench(int argc, char** argv) {
  std::string scene, shot;
  int frames = 600, warmup = 20;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option given last without its value matches none of the branches below and is reported as
    // unknown.
    const bool hasValue = i + 1 < argc;
    if (a == "--bench" && hasValue)
      scene = argv[++i];
    else if (a == "--frames" && hasValue)
      frames = std::atoi(argv[++i]);
    else if (a == "--warmup" && hasValue)
      warmup = std::atoi(argv[++i]);
    else if (a == "--shot" && hasValue)
      shot = argv[++i];
    else {
      std::fprintf(stderr, "bench: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  if (std::find(kRenderBenchCases.begin(), kRenderBenchCases.end(), scene) == kRenderBenchCases.end()) {
    std::fprintf(stderr, "bench: CASE is boxes, boxes-noshadow, ui or empty\n");
    return 2;
  }
  // The averages divide by `frames`, so it must be at least 1. atoi turns text that is no number
  // into 0, which is refused here for --frames but means no warm-up for --warmup.
  if (frames <= 0 || warmup < 0) {
    std::fprintf(stderr, "bench: frames must be positive\n");
    return 2;
  }
  // Taken before the window opens: setup_s runs from here to the first timed frame, warm-up
  // included.
  const double start = now(CLOCK_MONOTONIC);
  WindowOptions wo;
  // With vsync on, the swaps would wait for the display and cap the fps.
  wo.width = kWidth, wo.height = kHeight, wo.vsync = false, wo.resizable = false, wo.title = "Boleia bench";
  try {
    // Declared first, so destroyed last: the objects below that use OpenGL need its context both
    // when made and when released.
    SdlWindow window(wo);
    Engine engine;
    engine.quality().setLevel(3);
    Scene& s = engine.createScene("Bench");
    auto renderer = std::make_shared<GlRenderer>(engine);
    engine.services().provide<CameraRenderer>(renderer);
    UiRenderer ui(fontFile(false), fontFile(true));
    UiLayout layout;

    GameObject& camObject = engine.createObject("Camera", nullptr, &s);
    auto& camera = camObject.addComponent<Camera>();
    camera.fieldOfView = 60.f;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 300.f;
    camera.backgroundColor = {0.6f, 0.7f, 0.8f, 1.f};

    const bool boxes = scene == "boxes" || scene == "boxes-noshadow";
    if (boxes) {
      auto& fog = engine.render().fog;
      fog.enabled = true;
      fog.mode = FogMode::Linear;
      fog.color = {0.6f, 0.7f, 0.8f, 1.f};
      fog.start = 20.f;
      fog.end = 120.f;
      GameObject& sun = engine.createObject("Sol", nullptr, &s);
      sun.transform().setRotation(lookRotation({-0.4f, -1.f, -0.3f}, {0, 0, 1}));
      auto& light = sun.addComponent<Light>();
      light.intensity = 0.9f;
      // The only difference between the two box cases, so comparing their results gives the cost
      // of the shadows.
      light.shadows = scene == "boxes" ? LightShadows::Soft : LightShadows::None;
      auto ground = std::make_shared<Material>("Chao");
      ground->setColor({0.75f, 0.72f, 0.65f, 1.f});
      GameObject& g = engine.createObject("Chao", nullptr, &s);
      auto& gr = g.addComponent<MeshRenderer>();
      gr.mesh = makePlaneMesh(70.f);
      gr.materials = {ground};
      gr.castShadows = false;
      auto box = makeBoxMesh();
      auto mat = std::make_shared<Material>("Caixa");
      mat->setMainTexture(checkerboard());
      for (int i = 0; i < kGridX * kGridZ; ++i) {
        // Sizes vary by index, not at random, so they repeat from run to run. Box 3 gets w = 1 +
        // (21 % 5) * 0.3 = 1.3 and h = 1 + (39 % 7) * 0.5 = 3, with its centre at height 1.5.
        const float w = 1.f + static_cast<float>(i * 7 % 5) * 0.3f,
                    h = 1.f + static_cast<float>(i * 13 % 7) * 0.5f;
        GameObject& o = engine.createObject("Caixa", nullptr, &s);
        const int column = i % kGridX;
        const int row = i / kGridX;  // whole rows
        o.transform().setLocalPosition(
            {(static_cast<float>(column) - static_cast<float>(kGridX - 1) * 0.5f) * kSpacing, h * 0.5f,
             (static_cast<float>(row) - static_cast<float>(kGridZ - 1) * 0.5f) * kSpacing});
        o.transform().setLocalRotation(glm::angleAxis(static_cast<float>(i) * 0.37f, glm::vec3(0, 1, 0)));
        o.transform().setLocalScale({w, h, w});
        auto& r = o.addComponent<MeshRenderer>();
        r.mesh = box;
        r.materials = {mat};
      }
    }
    std::vector<Label*> labels;
    Slider* slider = nullptr;
    if (scene == "ui") {
      GameObject& canvas = engine.createObject("Canvas", nullptr, &s);
      canvas.addComponent<Canvas>();
      layout.setLabelSize(13.f);
      // 25 × 40 numbers over the top 640 pixels, as the peer's labels are.
      for (int row = 0; row < 40; ++row)
        for (int col = 0; col < 25; ++col) {
          GameObject& o = engine.createObject("Numero", &canvas);
          // Canvas positions count from the centre with y up: the first label sits at (-614.4,
          // 352), the last at (614.4, -272), which leaves the bottom 80 pixels to the buttons and
          // the slider.
          o.transform().setLocalPosition({(static_cast<float>(col) + 0.5f) * 51.2f - 640.f,
                                          360.f - (static_cast<float>(row) + 0.5f) * 16.f, 0.f});
          labels.push_back(&o.addComponent<TextLabel>());
          labels.back()->color = Color::white();
        }
      for (int b = 0; b < 10; ++b) {
        GameObject& o = engine.createObject("Botao", &canvas);
        o.transform().setLocalPosition({-560.f + static_cast<float>(b) * 100.f, -322.f, 0.f});
        o.addComponent<Button>();
        GameObject& t = engine.createObject("Texto", &o);
        t.addComponent<TextLabel>().setText("Botão " + std::to_string(b));
      }
      GameObject& so = engine.createObject("Barra", &canvas);
      so.transform().setLocalPosition({500.f, -322.f, 0.f});
      slider = &so.addComponent<Slider>();
      slider->setMaxValue(100.f);
    }

    const int last = warmup + frames;
    double tFirst = 0, cpuFirst = 0, logic = 0, submit = 0, submitCpu = 0, wait = 0, prepare = 0;
    double uiLayout = 0;  // CPU placing the widgets (UiLayout::build)
    std::uint64_t textsFirst = 0;
    int drawCalls = 0;
    char buf[32];
    for (int frame = 1; frame <= last; ++frame) {
      // With a warm-up of 20, frames 1 to 20 are drawn but dropped from the sums, and 21 to 620
      // are timed for --frames 600. As `frames` is at least 1, this point is always reached.
      if (frame == warmup + 1) {
        tFirst = now(CLOCK_MONOTONIC);
        cpuFirst = now(CLOCK_PROCESS_CPUTIME_ID);
        logic = submit = submitCpu = wait = prepare = uiLayout = 0;
        textsFirst = ui.layoutsDone();
      }
      const double t0 = now(CLOCK_MONOTONIC);
      SdlWindow::discardEvents();
      const float a = kOrbitStart + static_cast<float>(frame) * kOrbitStep;
      const glm::vec3 eye(kOrbitRadius * std::cos(a), kOrbitHeight, kOrbitRadius * std::sin(a));
      camObject.transform().setPosition(eye);
      camObject.transform().setRotation(lookRotation(-eye, {0, 1, 0}));
      for (std::size_t i = 0; i < labels.size(); ++i) {
        // The number grows by 7 a frame, so each label has a new text every frame and an unchanged
        // one is never set again. Frame 1 gives label 2 the value 7 + 26 = 33. to_chars writes no
        // terminator, so the length comes from its end pointer.
        const auto r = std::to_chars(buf, buf + sizeof buf, (frame * 7 + static_cast<int>(i) * 13) % 100000);
        labels[i]->setText(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
      }
      if (slider) slider->setValue(static_cast<float>(frame % 100));
      // A fixed step keeps simulated time the same however long the frame really takes.
      engine.frame(1.0 / 60.0);
      const double t1 = now(CLOCK_MONOTONIC);
      const double c1 = now(CLOCK_THREAD_CPUTIME_ID);
      renderer->renderFrame(kWidth, kHeight);
      // Overwritten each frame, so the printed count is that of the last frame; the ui case adds
      // the widgets' calls below.
      drawCalls = renderer->stats().drawCalls;
      prepare += renderer->stats().prepareSeconds;
      if (scene == "ui") {
        const double l0 = now(CLOCK_THREAD_CPUTIME_ID);
        layout.build(engine, kWidth, kHeight);
        uiLayout += now(CLOCK_THREAD_CPUTIME_ID) - l0;
        ui.draw(layout, nullptr, kWidth, kHeight, 0.0, *renderer);
        drawCalls += ui.drawCalls();
      }
      submitCpu += now(CLOCK_THREAD_CPUTIME_ID) - c1;
      // Sends off the commands still queued before t2 is read. The flush counts in submit_ms but
      // not in submit_cpu_ms, which was summed just above.
      glFlush();
      const double t2 = now(CLOCK_MONOTONIC);
      // Done before the swap, after which the back buffer's contents are no longer defined.
      if (!shot.empty() && frame == last) {
        Texture image;
        renderer->captureScreen(image, kWidth, kHeight);
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
        // Drops the alpha byte: four bytes read for each three written.
        for (std::size_t i = 0, j = 0; i < image.pixels().size(); i += 4, j += 3)
          std::memcpy(&rgb[j], &image.pixels()[i], 3);
        std::string error;
        if (!encodePng(shot, kWidth, kHeight, rgb, error)) std::fprintf(stderr, "bench: %s\n", error.c_str());
      }
      window.swap();
      // Blocks until the drawing is complete. Without it, work left over from this frame would be
      // charged to the next one.
      glFinish();
      const double t3 = now(CLOCK_MONOTONIC);
      logic += t1 - t0;
      submit += t2 - t1;
      wait += t3 - t2;
    }
    const double loop = now(CLOCK_MONOTONIC) - tFirst;
    const double cpu = now(CLOCK_PROCESS_CPUTIME_ID) - cpuFirst;
    // Sums become milliseconds per timed frame. cpu_ms_per_frame covers all threads, the software
    // rasterizer's included, so it can exceed the frame's elapsed time.
    std::printf(
        "{\"case\":\"%s\",\"frames\":%d,\"warmup\":%d,\"viewport\":[%d,%d],\"renderer\":\"%s\","
        "\"video_driver\":\"%s\",\"fps\":%.2f,\"cpu_ms_per_frame\":%.3f,\"logic_ms\":%.3f,\"submit_ms\":%.3f,"
        "\"submit_cpu_ms\":%.3f,\"gpu_wait_ms\":%.3f,\"prepare_ms\":%.3f,\"draw_calls\":%d,\"rss_mb\":%.1f,"
        "\"llvmpipe_threads\":%d,\"setup_s\":%.3f,\"ui_layout_ms\":%.4f,\"ui_text_layouts_per_frame\":%.1f}"
        "\n",
        scene.c_str(), frames, warmup, kWidth, kHeight, window.rendererName().c_str(),
        window.videoDriver().c_str(), frames / loop, cpu * 1e3 / frames, logic * 1e3 / frames,
        submit * 1e3 / frames, submitCpu * 1e3 / frames, wait * 1e3 / frames, prepare * 1e3 / frames,
        drawCalls, rssMb(), llvmpipeThreads(), tFirst - start, uiLayout * 1e3 / frames,
        static_cast<double>(ui.layoutsDone() - textsFirst) / frames);
    // Takes the renderer out of the engine's services before letting go of it here, while the
    // engine and the window still exist.
    engine.services().remove<CameraRenderer>();
    renderer.reset();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace boleia
