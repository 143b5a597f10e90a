#include "app/bench/CityBench.hpp"

#include <epoxy/gl.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/SuggestedQuality.hpp"
#include "app/WindowApp.hpp"
#include "app/bench/CityRoute.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include "platform/audio/AudioOutput.hpp"
#include "platform/core/Engine.hpp"
#include "platform/gl/GlRenderer.hpp"
#include "platform/gl/UiRenderer.hpp"
#include "platform/image/ImageCodec.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Texture.hpp"
#include "platform/scene/CellLoader.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiLayout.hpp"
#include "platform/window/SdlWindow.hpp"
#include "qa/Runner.hpp"
#include "qa/RunnerHost.hpp"
#include "qa/RunnerOptions.hpp"
#include "world/CityCells.hpp"

namespace boleia {

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr const char* kCityScene = "Cidade";
constexpr const char* kStartButton = "Canvas/EscolhaCidade/Cidade0";

double now(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Milliseconds since the system started this process (field 22 of
// /proc/self/stat, in clock ticks since boot): the exec and the loading of
// the libraries count too. -1 without /proc.
double msSinceProcessStart() {
  std::ifstream in("/proc/self/stat");
  std::string line;
  std::getline(in, line);
  const auto close = line.rfind(')');
  if (close != std::string::npos) {
    std::istringstream fields(line.substr(close + 2));
    std::string f;
    unsigned long long start = 0;
    for (int i = 3; i <= 22 && fields >> f; ++i)
      if (i == 22) start = std::strtoull(f.c_str(), nullptr, 10);
    const long hz = sysconf(_SC_CLK_TCK);
    if (start > 0 && hz > 0)
      return (now(CLOCK_BOOTTIME) - static_cast<double>(start) / static_cast<double>(hz)) * 1e3;
  }
  return -1;
}

double rssMb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The drive, by city frame (the first frame after the city loaded is 0):
// the truck is placed with its engine off, so the ignition key once it
// stands there; the accelerator held all the way, straight up the
// right-hand lane: past the fuel station's bay (its pumps stand beside the
// lane, off the road), through the mud and on through the toll plaza's lane.
struct KeyHold {
  int from, to;  // held on frames [from, to)
  Key key;
};
constexpr KeyHold kRoute[] = {
    {0, 1 << 30, Key::Up},
    {2, 3, Key::I},
};

constexpr int kRouteFrames = 620;  // the default warm-up and timed frames

void pressRouteKeys(Input& input, int frame) {
  for (const KeyHold& k : kRoute) {
    if (frame == k.from) input.press(k.key);
    if (frame == k.to) input.release(k.key);
  }
}

struct BenchArgs {
  bool headless = false;
  bool longRoute = false;
  bool framesGiven = false;
  int frames = 600, warmup = 20;
  int quality = -1;  // the engine's default level unless given
  std::string assets, dataDir, shot;
  double benchStartMs = 0;  // since the process started
};

struct Figures {
  double firstFrameMs = 0, loadMs = 0, cityFirstFrameMs = 0;
  // The start split: up to the bench's own code, the window and renderers,
  // the runner's boot with the menu's load, the menu's first frame.
  double mainMs = 0, windowMs = 0, bootMs = 0, menuFrameMs = 0;
  double loop = 0, cpu = 0, frame = 0, physics = 0, submit = 0, wait = 0;
  int drawCalls = 0, shadowDrawCalls = 0, triangles = 0, shadowTriangles = 0;
  // The interface over the timed frames: CPU in placing its widgets
  // (UiLayout::build) and in drawing them, and the texts it laid out (a
  // steady frame lays out only the texts that changed).
  double uiLayout = 0, uiDraw = 0;
  std::uint64_t uiTextLayouts = 0;
  // The sound device over the timed frames: buffers it pulled, late ones.
  long long audioBuffers = -1, audioUnderruns = -1;
  double distance = 0, speedKmh = 0;
  bool startButton = false;
  int timed = 0;  // frames timed (the long route ends when it is driven)
  // Each timed frame's time (the engine's frame, and with a window its
  // drawing and the swap), for the median, the 99th percentile and the worst.
  std::vector<double> frameTimes;
  // The main thread's CPU time in the engine's frame: what the game's own
  // work costs, whatever else the machine runs meanwhile.
  std::vector<double> frameCpu;
};

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto k = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
  return v[std::min(k, v.size() - 1)];
}

// The city's truck: the object tagged "Truck", or the body it belongs to
// (the tag may sit on a collider under the body), with its controller.
VehicleController* findTruck(Engine& engine) {
  for (GameObject* o = engine.findWithTag("Truck"); o; o = o->parent())
    if (auto* vc = o->getComponent<VehicleController>()) return vc;
  return nullptr;
}

class CityBenchHost : public RunnerHost {
 public:
  CityBenchHost(Runner& runner, const BenchArgs& args)
      : runner_(runner), engine_(runner.engine()), args_(args) {
    f_.mainMs = args.benchStartMs;
    if (!args.headless) {
      WindowOptions wo;
      wo.width = kWidth, wo.height = kHeight, wo.vsync = false, wo.resizable = false,
      wo.title = "Boleia bench";
      window_ = std::make_unique<SdlWindow>(wo);
      scene_ = std::make_shared<GlRenderer>(engine_);
      engine_.services().provide<CameraRenderer>(scene_);
      engine_.services().provide<ScenePreparer>(scene_);
      ui_ = std::make_unique<UiRenderer>(fontFile(false), fontFile(true));
      // The level a first run on this renderer and these CPUs starts at
      // (--quality chooses another).
      applySuggestedQuality(engine_, window_->rendererName());
      // The sound device opens as in the game and mixes every frame, at
      // volume 0.
      AudioOutput::start(engine_);
      engine_.audio().masterVolume = 0.f;
    }
    f_.windowMs = msSinceProcessStart() - f_.mainMs;
  }
  ~CityBenchHost() override {
    if (scene_) {
      engine_.services().remove<CameraRenderer>();
      engine_.services().remove<ScenePreparer>();
    }
  }

  int status() const { return status_; }

  void afterFrame() override {}
  bool screenshot(const std::string&, std::string& error) override {
    error = "the bench takes no pictures this way";
    return false;
  }
  void click(float, float) override {}

  void play() override {
    const double dt = runner_.options().frameTime;
    f_.bootMs = msSinceProcessStart() - f_.mainMs - f_.windowMs;
    // The physics world's share of the frame: its step, timed.
    PhysicsWorld& world = PhysicsWorld::of(engine_);
    engine_.setPhysicsStep([&world, this](float step) {
      const double t0 = now(CLOCK_MONOTONIC);
      world.step(step);
      physics_ += now(CLOCK_MONOTONIC) - t0;
    });

    // The menu's first frame, run and (with a window) on the screen.
    engine_.frame(dt);
    if (window_) {
      draw(false);
      window_->swap();
      glFinish();
    }
    f_.firstFrameMs = msSinceProcessStart();
    f_.menuFrameMs = f_.firstFrameMs - f_.mainMs - f_.windowMs - f_.bootMs;

    if (args_.quality >= 0) engine_.quality().setLevel(args_.quality);
    double t0 = now(CLOCK_MONOTONIC);
    if (!engine_.loadSceneNow(kCityScene)) {
      std::fprintf(stderr, "bench: the scene %s could not be loaded\n", kCityScene);
      status_ = 1;
      return;
    }
    f_.loadMs = (now(CLOCK_MONOTONIC) - t0) * 1e3;

    VehicleController* controller = findTruck(engine_);
    if (!controller) {
      std::fprintf(stderr,
                   "bench: the city has no truck (an object tagged Truck with a VehicleController)\n");
      status_ = 1;
      return;
    }
    GameObject* truck = &controller->gameObject();
    const ComponentRef<VehicleController> truckRef(controller);
    glm::vec3 last = truck->transform().position();

    std::optional<CityRoute> route;
    std::optional<RouteDriver> driver;
    if (args_.longRoute) {
      std::string error;
      route =
          CityRoute::planLong(runner_.options().assetsDir / "scenes" / "Cidade.estradas.json", 3000, error);
      if (!route) {
        std::fprintf(stderr, "bench: %s\n", error.c_str());
        status_ = 1;
        return;
      }
      driver.emplace(*route);
    }
    route_ = route ? &*route : nullptr;
    driver_ = driver ? &*driver : nullptr;

    const int total = args_.warmup + args_.frames;
    f_.frameTimes.reserve(static_cast<std::size_t>(args_.frames));
    f_.frameCpu.reserve(static_cast<std::size_t>(args_.frames));
    int stuck = 0;
    double tFirst = 0, cpuFirst = 0;
    for (int frame = 0; frame < total; ++frame) {
      if (frame == args_.warmup) {
        tFirst = now(CLOCK_MONOTONIC);
        cpuFirst = now(CLOCK_PROCESS_CPUTIME_ID);
        f_.frame = f_.physics = f_.submit = f_.wait = physics_ = 0;
        if (const AudioOutput* out = AudioOutput::of(engine_)) {
          audioFirst_ = static_cast<long long>(out->buffers());
          underrunsFirst_ = static_cast<long long>(out->underruns());
        }
      }
      t0 = now(CLOCK_MONOTONIC);
      if (window_) SdlWindow::discardEvents();
      // The player picks the first city once the scene ran a frame (the
      // loading screen it starts does not hold the truck).
      if (frame == 1 && (f_.startButton = clickStartButton()))
        last = truckRef->gameObject().transform().position();  // placed, not driven
      if (driver_) {
        steerRoute(frame, truckRef.get());
      } else {
        pressRouteKeys(engine_.input(), frame);
      }
      const double c0 = now(CLOCK_THREAD_CPUTIME_ID);
      engine_.frame(dt);
      const double c1 = now(CLOCK_THREAD_CPUTIME_ID);
      const double t1 = now(CLOCK_MONOTONIC);
      double t2 = t1, t3 = t1;
      if (window_) {
        draw(frame >= args_.warmup);
        f_.drawCalls = scene_->stats().drawCalls + ui_->drawCalls();
        f_.shadowDrawCalls = scene_->stats().shadowDrawCalls;
        f_.triangles = scene_->stats().triangles;
        f_.shadowTriangles = scene_->stats().shadowTriangles;
        glFlush();
        t2 = now(CLOCK_MONOTONIC);
        if (!args_.shot.empty() && frame == total - 1) saveShot();
        window_->swap();
        glFinish();
        t3 = now(CLOCK_MONOTONIC);
      }
      if (frame == 0) f_.cityFirstFrameMs = (t3 - t0) * 1e3;
      f_.frame += t1 - t0;
      f_.submit += t2 - t1;
      f_.wait += t3 - t2;
      if (frame >= args_.warmup) {
        f_.frameTimes.push_back((window_ ? t3 : t1) - t0);
        f_.frameCpu.push_back(c1 - c0);
      }
      if (!truckRef) {
        std::fprintf(stderr, "bench: the truck is gone\n");
        status_ = 1;
        return;
      }
      const glm::vec3 p = truckRef->gameObject().transform().position();
      f_.distance += glm::length(p - last);
      last = p;
      if (runner_.stopRequested()) {
        std::fprintf(stderr, "bench: the game quit during the drive\n");
        status_ = 1;
        return;
      }
      if (driver_) {
        if (driver_->finished()) break;
        // Held somewhere on the way (a wall, a kerb it cannot climb).
        stuck = std::fabs(truckRef->speedKmh) < 1.f && frame > 300 ? stuck + 1 : 0;
        if (stuck > 600) {
          std::fprintf(stderr, "bench: the truck stands at (%.1f, %.1f, %.1f), %.0f m along the route\n", p.x,
                       p.y, p.z, driver_->along());
          break;
        }
      }
    }
    f_.timed = static_cast<int>(f_.frameTimes.size());
    f_.loop = now(CLOCK_MONOTONIC) - tFirst;
    f_.cpu = now(CLOCK_PROCESS_CPUTIME_ID) - cpuFirst;
    f_.physics = physics_;
    if (const AudioOutput* out = AudioOutput::of(engine_)) {
      f_.audioBuffers = static_cast<long long>(out->buffers()) - audioFirst_;
      f_.audioUnderruns = static_cast<long long>(out->underruns()) - underrunsFirst_;
    }
    f_.speedKmh = truckRef->speedKmh;
    // The route is laid for the shipped city; a truck held on the way (a
    // pump, a wall) still gives figures, but not of the drive.
    if (!driver_ && args_.warmup + args_.frames >= kRouteFrames && std::fabs(f_.speedKmh) < 5.f) {
      const glm::vec3 p = truckRef->gameObject().transform().position();
      std::fprintf(stderr, "bench: the truck stands at (%.1f, %.1f, %.1f) at the end of the route\n", p.x,
                   p.y, p.z);
    }
    print();
  }

 private:
  void draw(bool timed) {
    // The interface laid out first, so the scene leaves out what its opaque
    // widgets will cover.
    const double c0 = now(CLOCK_THREAD_CPUTIME_ID);
    const std::uint64_t texts = ui_->layoutsDone();
    layout_.build(engine_, kWidth, kHeight);
    ui_->opaqueAreas(layout_, occluders_);
    const double c1 = now(CLOCK_THREAD_CPUTIME_ID);
    scene_->setScreenOccluders(occluders_);
    scene_->renderFrame(kWidth, kHeight);
    const double c2 = now(CLOCK_THREAD_CPUTIME_ID);
    ui_->draw(layout_, nullptr, kWidth, kHeight, engine_.time().unscaledTime(), *scene_);
    if (!timed) return;
    f_.uiLayout += c1 - c0;
    f_.uiDraw += now(CLOCK_THREAD_CPUTIME_ID) - c2;
    f_.uiTextLayouts += ui_->layoutsDone() - texts;
  }

  // The long route: the ignition once the truck stands on its marker, then
  // the route driver's stick and pedals every frame.
  // The truck is the one found after the load (no search of the scene's
  // tree each frame: that is the bench's cost, not the game's).
  void steerRoute(int frame, VehicleController* vc) {
    Input& input = engine_.input();
    if (frame == 2) input.press(Key::I);
    if (frame == 3) input.release(Key::I);
    if (!vc || frame < 2) return;
    const Transform& t = vc->gameObject().transform();
    const glm::vec3 f = t.rotation() * glm::vec3(0, 0, 1);
    glm::vec2 forward(f.x, f.z);
    if (glm::length(forward) > 1e-4f) forward = glm::normalize(forward);
    const glm::vec3 p = t.position();
    const RouteDriver::Controls c = driver_->drive({p.x, p.z}, forward, vc->speedKmh / 3.6f);
    input.setAxis(Axis::Steer, c.steer);
    input.setAxis(Axis::Throttle, c.throttle);
    input.setAxis(Axis::Brake, c.brake);
  }

  // The first city's button on the city-choice panel, clicked as the
  // player does; false when the scene has none.
  bool clickStartButton() {
    GameObject* o = engine_.findObject(kStartButton);
    Button* b = o ? o->getComponent<Button>() : nullptr;
    return b && b->click();
  }

  void saveShot() {
    Texture image;
    scene_->captureScreen(image, kWidth, kHeight);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
    for (std::size_t i = 0, j = 0; i < image.pixels().size(); i += 4, j += 3)
      std::memcpy(&rgb[j], &image.pixels()[i], 3);
    std::string error;
    if (!encodePng(args_.shot, kWidth, kHeight, rgb, error))
      std::fprintf(stderr, "bench: %s\n", error.c_str());
  }

  void print() const {
    const double n = std::max(1, f_.timed);
    std::string line = "{\"case\":\"city\",\"mode\":\"" + std::string(window_ ? "window" : "headless") + "\"";
    line += ",\"quality\":" + std::to_string(engine_.quality().level());
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  ",\"frames\":%d,\"warmup\":%d,\"fps\":%.2f,\"cpu_ms_per_frame\":%.3f,\"frame_ms\":%.3f,"
                  "\"logic_ms\":%.3f,\"physics_ms\":%.3f",
                  f_.timed, args_.warmup, n / f_.loop, f_.cpu * 1e3 / n, f_.frame * 1e3 / n,
                  (f_.frame - f_.physics) * 1e3 / n, f_.physics * 1e3 / n);
    line += buf;
    if (window_) {
      std::snprintf(buf, sizeof buf,
                    ",\"submit_ms\":%.3f,\"gpu_wait_ms\":%.3f,\"draw_calls\":%d,\"shadow_draw_calls\":%d,"
                    "\"triangles\":%d,\"shadow_triangles\":%d,\"viewport\":[%d,%d],"
                    "\"renderer\":\"%s\",\"video_driver\":\"%s\",\"ui_layout_ms\":%.4f,\"ui_draw_ms\":%.4f,"
                    "\"ui_text_layouts_per_frame\":%.3f,\"ui_draw_calls\":%d",
                    f_.submit * 1e3 / n, f_.wait * 1e3 / n, f_.drawCalls, f_.shadowDrawCalls, f_.triangles,
                    f_.shadowTriangles, kWidth, kHeight, window_->rendererName().c_str(),
                    window_->videoDriver().c_str(), f_.uiLayout * 1e3 / n, f_.uiDraw * 1e3 / n,
                    static_cast<double>(f_.uiTextLayouts) / n, ui_->drawCalls());
      line += buf;
      if (const AudioOutput* out = AudioOutput::of(engine_)) {
        std::snprintf(buf, sizeof buf,
                      ",\"audio_driver\":\"%s\",\"audio_buffers\":%lld,\"audio_underruns\":%lld",
                      out->driver().c_str(), f_.audioBuffers, f_.audioUnderruns);
        line += buf;
      } else {
        line += ",\"audio_driver\":null";
      }
    }
    std::snprintf(buf, sizeof buf,
                  ",\"rss_mb\":%.1f,\"load_ms\":%.2f,\"first_frame_ms\":%.1f,\"city_first_frame_ms\":%.2f,"
                  "\"start_ms\":{\"to_bench\":%.1f,\"window\":%.1f,\"boot_and_menu_load\":%.1f,"
                  "\"menu_frame\":%.1f},\"distance_m\":%.2f,\"speed_kmh\":%.1f,\"start_button\":%s}\n",
                  rssMb(), f_.loadMs, f_.firstFrameMs, f_.cityFirstFrameMs, f_.mainMs, f_.windowMs, f_.bootMs,
                  f_.menuFrameMs, f_.distance, f_.speedKmh, f_.startButton ? "true" : "false");
    line += buf;
    line.pop_back();  // the closing brace and the newline
    line.pop_back();
    const double median = percentile(f_.frameTimes, 0.5) * 1e3;
    const double worst = percentile(f_.frameTimes, 1.0) * 1e3;
    std::snprintf(
        buf, sizeof buf,
        ",\"frame_ms_p50\":%.3f,\"frame_ms_p99\":%.3f,\"frame_ms_worst\":%.3f,\"worst_over_median\":%.2f",
        median, percentile(f_.frameTimes, 0.99) * 1e3, worst, median > 0 ? worst / median : 0.0);
    line += buf;
    std::snprintf(buf, sizeof buf,
                  ",\"frame_cpu_ms_p50\":%.3f,\"frame_cpu_ms_p99\":%.3f,\"frame_cpu_ms_worst\":%.3f",
                  percentile(f_.frameCpu, 0.5) * 1e3, percentile(f_.frameCpu, 0.99) * 1e3,
                  percentile(f_.frameCpu, 1.0) * 1e3);
    line += buf;
    // The three timed frames that took the most CPU: [frame from the city's first, ms, CPU ms].
    std::vector<std::size_t> order(f_.frameTimes.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    const std::size_t top = std::min<std::size_t>(3, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(top), order.end(),
                      [&](std::size_t a, std::size_t b) { return f_.frameCpu[a] > f_.frameCpu[b]; });
    line += ",\"slowest_frames\":[";
    for (std::size_t k = 0; k < top; ++k) {
      std::snprintf(buf, sizeof buf, "%s[%zu,%.3f,%.3f]", k ? "," : "",
                    order[k] + static_cast<std::size_t>(args_.warmup), f_.frameTimes[order[k]] * 1e3,
                    f_.frameCpu[order[k]] * 1e3);
      line += buf;
    }
    line += "]";
    if (route_) {
      std::snprintf(buf, sizeof buf,
                    ",\"route\":\"long\",\"route_m\":%.0f,\"expressway_m\":%.0f,\"junctions\":%d,"
                    "\"driven_m\":%.0f,\"finished\":%s,\"backups\":%d,\"worst_off_route_m\":%.1f,\"worst_off_"
                    "route_at_m\":%.0f,"
                    "\"districts\":[",
                    route_->length, route_->expresswayM, route_->junctions, driver_->along(),
                    driver_->finished() ? "true" : "false", driver_->backups(), driver_->worstOffRoute(),
                    driver_->worstOffRouteAt());
      line += buf;
      for (std::size_t k = 0; k < route_->districts.size(); ++k)
        line += (k ? ",\"" : "\"") + route_->districts[k] + "\"";
      line += "]";
    }
    if (const CityCells* cells = engine_.findComponent<CityCells>()) {
      const CellLoader::Stats s = CellLoader::of(engine_).stats();
      std::snprintf(buf, sizeof buf,
                    ",\"cells\":{\"listed\":%zu,\"loaded\":%d,\"objects\":%d,\"radius_m\":%.0f,\"urgent\":%d,"
                    "\"read\":%llu,\"most_units\":%d,\"budget\":%d,\"waits\":%llu,\"wait_ms\":%.2f,"
                    "\"worst_wait_ms\":%.2f,\"read_ms_per_cell\":%.2f}",
                    cells->celulas.size(), cells->carregadas, cells->objetos, cells->raio, cells->urgentes,
                    static_cast<unsigned long long>(s.read), cells->trabalhoMaximo, cells->orcamentoPorQuadro,
                    static_cast<unsigned long long>(s.waits), s.waitMs, s.worstWaitMs,
                    s.read ? s.readMs / static_cast<double>(s.read) : 0.0);
      line += buf;
    }
    line += "}\n";
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
  }

  Runner& runner_;
  Engine& engine_;
  BenchArgs args_;
  std::unique_ptr<SdlWindow> window_;
  std::shared_ptr<GlRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_;
  UiLayout layout_;
  std::vector<PixelRect> occluders_;
  Figures f_;
  const CityRoute* route_ = nullptr;
  RouteDriver* driver_ = nullptr;
  double physics_ = 0;
  long long audioFirst_ = 0, underrunsFirst_ = 0;
  int status_ = 0;
};

bool parseArgs(int argc, char** argv, BenchArgs& out) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--headless")
      out.headless = true;
    else if (a == "--bench" && hasValue)
      ++i;  // the case, "city"
    else if (a == "--frames" && hasValue)
      out.frames = std::atoi(argv[++i]), out.framesGiven = true;
    else if (a == "--route" && hasValue) {
      const std::string r = argv[++i];
      if (r != "long" && r != "short") {
        std::fprintf(stderr, "bench: --route is short or long\n");
        return false;
      }
      out.longRoute = r == "long";
    } else if (a == "--warmup" && hasValue)
      out.warmup = std::atoi(argv[++i]);
    else if (a == "--assets" && hasValue)
      out.assets = argv[++i];
    else if (a == "--data-dir" && hasValue)
      out.dataDir = argv[++i];
    else if (a == "--quality" && hasValue)
      out.quality = std::atoi(argv[++i]);
    else if (a == "--shot" && hasValue)
      out.shot = argv[++i];
    else {
      std::fprintf(stderr, "bench: unknown option %s\n", a.c_str());
      return false;
    }
  }
  // The long route runs until it is driven, at most this many frames.
  if (out.longRoute && !out.framesGiven) out.frames = 40000;
  if (out.frames <= 0 || out.warmup < 0) {
    std::fprintf(stderr, "bench: frames must be positive\n");
    return false;
  }
  return true;
}

}  // namespace

int runCityBench(int argc, char** argv) {
  BenchArgs args;
  args.benchStartMs = msSinceProcessStart();
  if (!parseArgs(argc, argv, args)) return 2;
  if (!args.headless) {
    // The software rasterizer offscreen, unless the caller chose otherwise.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    // The sound mixes in real time into a file that nobody reads (the
    // caller may name one to listen to it).
    setenv("SDL_AUDIODRIVER", "disk", 0);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
  }
  RunnerOptions options;
  options.headless = args.headless;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec && argc > 0) exe = argv[0];
  options.assetsDir = RunnerOptions::resolveAssetsDir(args.assets, exe);
  fs::path scratch;
  if (args.dataDir.empty()) {
    std::string pattern = (fs::temp_directory_path(ec) / "boleia-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::fprintf(stderr, "bench: cannot make a temporary data folder\n");
      return 1;
    }
    scratch = pattern;
    options.dataDir = scratch;
  } else {
    options.dataDir = args.dataDir;
  }
  int status = 0;
  try {
    Runner runner(std::move(options));
    CityBenchHost host(runner, args);
    runner.setHost(&host);
    status = runner.run();
    runner.setHost(nullptr);
    if (status == 0) status = host.status();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench: %s\n", e.what());
    status = 1;
  }
  if (!scratch.empty()) fs::remove_all(scratch, ec);
  return status;
}

}  // namespace boleia
