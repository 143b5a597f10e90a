// The renderer's CPU side on Mesa's software rasterizer with no display
// (SDL's offscreen driver): the 3D frame of 500 boxes (our preparation and
// the driver's submission, GPU work waited for outside the timing), and the
// peer's A-10000 configuration (10,000 every-frame hooks, 1,000 of them
// rewriting a label) with the labels really laid out through the glyph atlas
// and drawn. Each reports its allocations per frame.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "AllocationCounter.hpp"
#include "PeerWorkers.hpp"
#include "app/WindowApp.hpp"
#include "platform/core/Engine.hpp"
#include "platform/gl/GlRenderer.hpp"
#include "platform/gl/UiRenderer.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Primitives.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UiLayout.hpp"
#include "platform/window/SdlWindow.hpp"

namespace boleia::bench {
namespace {

constexpr int kW = 1280, kH = 720;

double wallSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double threadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::unique_ptr<SdlWindow> openWindow(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowOptions o;
  o.width = kW, o.height = kH, o.vsync = false, o.resizable = false;
  try {
    return std::make_unique<SdlWindow>(o);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return nullptr;
  }
}

template <class Frame>
void timeFrames(benchmark::State& state, Frame frame) {
  for (int i = 0; i < 5; ++i) frame();
  glFinish();
  for (auto _ : state) {
    frame();
    state.PauseTiming();
    glFinish();  // the rasterizer's work is not the CPU submission's
    state.ResumeTiming();
  }
  constexpr int kCounted = 50;
  const std::uint64_t before = allocationCount();
  for (int i = 0; i < kCounted; ++i) frame();
  glFinish();
  state.counters["allocs/frame"] = static_cast<double>(allocationCount() - before) / kCounted;
}

void BM_RenderBoxesSubmit(benchmark::State& state) {
  auto window = openWindow(state);
  if (!window) return;
  Engine engine;
  engine.log().setConsoleLevel(LogLevel::Warn);
  Scene& s = engine.createScene("bench");
  auto renderer = std::make_shared<GlRenderer>(engine);
  GameObject& cam = engine.createObject("Camera", nullptr, &s);
  cam.addComponent<Camera>().farClipPlane = 300.f;
  cam.transform().setPosition({45.f, 22.f, 30.f});
  cam.transform().setRotation(
      glm::quatLookAtLH(glm::normalize(glm::vec3(-45.f, -22.f, -30.f)), glm::vec3(0, 1, 0)));
  GameObject& sun = engine.createObject("Sol", nullptr, &s);
  sun.transform().setRotation(
      glm::quatLookAtLH(glm::normalize(glm::vec3(-0.4f, -1.f, -0.3f)), glm::vec3(0, 0, 1)));
  sun.addComponent<Light>().shadows = state.range(0) ? LightShadows::Soft : LightShadows::None;
  auto box = makeBoxMesh();
  auto mat = std::make_shared<Material>("Caixa");
  for (int i = 0; i < 500; ++i) {
    GameObject& o = engine.createObject("Caixa", nullptr, &s);
    o.transform().setPosition({(i % 25 - 12) * 4.5f, 1.f, (i / 25 - 9.5f) * 4.5f});
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = box;
    r.materials = {mat};
  }
  double prepare = 0;
  timeFrames(state, [&] {
    renderer->renderFrame(kW, kH);
    prepare += renderer->stats().prepareSeconds;
  });
  state.counters["draw_calls"] = renderer->stats().drawCalls;
}
BENCHMARK(BM_RenderBoxesSubmit)->Arg(0)->Arg(1)->ArgName("shadows")->Unit(benchmark::kMillisecond);

// The peer's A-1000 and A-10000, the labels laid out through the glyph atlas
// and drawn: engine frame, layout, text, draw.
void BM_HooksWithLabelsDrawn(benchmark::State& state) {
  auto window = openWindow(state);
  if (!window) return;
  Engine engine;
  engine.log().setConsoleLevel(LogLevel::Warn);
  Scene& s = engine.createScene("bench");
  auto renderer = std::make_shared<GlRenderer>(engine);
  UiRenderer ui(fontFile(false), fontFile(true));
  UiLayout layout;
  layout.setLabelSize(13.f);
  GameObject& canvas = engine.createObject("Canvas", nullptr, &s);
  canvas.addComponent<Canvas>();
  const auto n = state.range(0);
  int labels = 0;
  for (int64_t i = 0; i < n; ++i) {
    if (i % 10 == 0) {
      GameObject& o = engine.createObject("Numero", &canvas);
      o.transform().setLocalPosition({static_cast<float>(labels % 25) * 51.2f - 614.f,
                                      352.f - static_cast<float>(labels / 25) * 16.f, 0});
      ++labels;
      auto& label = o.addComponent<TextLabel>();
      o.addComponent<LabelWorker>().label = &label;
    } else {
      engine.createObject("worker", nullptr, &s).addComponent<Worker>();
    }
  }
  // The time reported is the wall time of the engine frame, the layout and
  // the text and vertex building: what the headless peer's in-script frame
  // loop is compared with (its figure has no drawing). The driver's share
  // of the interface's draw and the 3D frame are left out.
  double ours = 0, logic = 0, place = 0;
  long frames = 0;
  auto frame = [&] {
    renderer->renderFrame(kW, kH);
    const double wall = wallSeconds(), begin = threadSeconds();
    engine.frame(1.0 / 60.0);
    const double afterLogic = threadSeconds();
    layout.build(engine, kW, kH);
    const double afterLayout = threadSeconds();
    ui.draw(layout, nullptr, kW, kH, 0.0, *renderer);
    ours += threadSeconds() - begin - ui.driverSeconds();
    logic += afterLogic - begin;
    place += afterLayout - afterLogic;
    ++frames;
    return wallSeconds() - wall - ui.driverWallSeconds();
  };
  for (int i = 0; i < 5; ++i) frame();
  glFinish();
  ours = logic = place = 0;
  frames = 0;
  for (auto _ : state) {
    state.SetIterationTime(frame());
    glFinish();  // the rasterizer's work is not the frame's
  }
  constexpr int kCounted = 50;
  const std::uint64_t before = allocationCount();
  for (int i = 0; i < kCounted; ++i) frame();
  glFinish();
  state.counters["allocs/frame"] = static_cast<double>(allocationCount() - before) / kCounted;
  state.counters["draw_calls"] = ui.drawCalls();
  // The same split in CPU time of this thread.
  const double perFrame = 1e6 / static_cast<double>(frames);
  state.counters["cpu_us"] = ours * perFrame;
  state.counters["logic_us"] = logic * perFrame;
  state.counters["layout_us"] = place * perFrame;
  state.counters["text_us"] = (ours - logic - place) * perFrame;
}
BENCHMARK(BM_HooksWithLabelsDrawn)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace boleia::bench
