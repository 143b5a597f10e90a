// A fleet of trucks in whole frames, the scenes of the peer benchmark's
// truck configs: N six-wheelers (4 t, four driven wheels, two steered) start
// side by side on a flat box and drive along +z under a cruise control and
// lane keeping run every physics step; with triggers, they drive through a
// row of 50 zones, and every zone enter is counted. One physics step of
// 1/60 s per frame, and 3000 frames per run from the start, as the peer
// runs: the trucks leave the last zone behind at about two thirds of it.
//
// A run ends with the peer's own checks: every truck entered every zone it
// has driven through, none left its lane by more than 2 m, all moved.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AllocationCounter.hpp"
#include "PeerWorkers.hpp"
#include "packages/vehicle/TruckBuilder.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace boleia::bench {
namespace {

constexpr int kFrames = 3000;
constexpr float kZoneFirstZ = 20.f;
constexpr float kZoneSpacing = 10.f;

// The truck's hook: full throttle below the cruise speed, none above it, and
// a steer that brings the heading and the lane offset back to zero.
struct LaneCruise : Component {
  VehicleController* truck = nullptr;
  float laneX = 0.f;
  float cruise = 15.f;  // m/s
  int entries = 0;

  void fixedUpdate() override {
    const Transform& t = transform();
    const glm::vec3 f = t.forward();
    const float yaw = std::atan2(f.x, f.z);  // > 0 heading towards +x
    const float steer = std::clamp(-(yaw + 0.05f * (t.position().x - laneX)), -0.3f, 0.3f);
    DriverInput in;
    in.vertical = truck->speed() < cruise ? 1.f : 0.f;
    in.steerDegrees = glm::degrees(steer);
    truck->setInputOverride(in);
  }
  void onZoneEnter(Collider& /*other*/) override { ++entries; }
};

// Counts the enters of its zone.
struct ZoneTally : Component {
  int* total = nullptr;
  void onZoneEnter(Collider& /*other*/) override { ++*total; }
};

float laneOf(int i, int trucks) {
  return (static_cast<float>(i) - static_cast<float>(trucks - 1) * 0.5f) * 6.f;
}

void runFleet(benchmark::State& state, int zones) {
  const int trucks = static_cast<int>(state.range(0));
  auto e = makePeerEngine();
  PhysicsWorld& world = PhysicsWorld::of(*e);
  e->time().setFixedDeltaTime(1.f / 60.f);
  const double frame = e->time().fixedDeltaTime();  // exactly one step a frame

  GameObject& ground = e->createObject("Chao");
  ground.transform().setPosition({0, -1, 0});
  ground.addComponent<BoxCollider>().size = {400, 2, 3000};

  int total = 0;
  const float width = static_cast<float>(trucks) * 6.f + 20.f;
  for (int k = 0; k < zones; ++k) {
    GameObject& z = e->createObject("Zona" + std::to_string(k));
    z.transform().setPosition({0, 2, kZoneFirstZ + static_cast<float>(k) * kZoneSpacing});
    auto& box = z.addComponent<BoxCollider>();
    box.size = {width, 6, 2};
    box.isTrigger = true;
    z.addComponent<ZoneTally>().total = &total;
  }

  std::vector<LaneCruise*> hooks;
  for (int i = 0; i < trucks; ++i) {
    GameObject& t = buildTruck(*e, "Caminhao" + std::to_string(i), "6x4-light", {laneOf(i, trucks), 0, 0});
    auto* vc = t.getComponent<VehicleController>();
    vc->isPlayer = false;
    auto& hook = t.addComponent<LaneCruise>();
    hook.truck = vc;
    hook.laneX = laneOf(i, trucks);
    hooks.push_back(&hook);
  }

  e->frame(frame);  // starts the components
  const std::uint64_t steps0 = world.stats().steps;
  const std::uint64_t allocs0 = allocationCount();
  for (auto _ : state) e->frame(frame);
  const auto frames = static_cast<std::uint64_t>(state.iterations());
  state.counters["allocs/frame"] =
      static_cast<double>(allocationCount() - allocs0) / static_cast<double>(frames);
  if (world.stats().steps - steps0 != frames) {
    state.SkipWithError("not one physics step per frame");
    return;
  }

  float minZ = 1e9f, drift = 0.f;
  int fewest = zones;
  for (int i = 0; i < trucks; ++i) {
    const glm::vec3 p = hooks[static_cast<std::size_t>(i)]->transform().position();
    minZ = std::min(minZ, p.z);
    drift = std::max(drift, std::abs(p.x - laneOf(i, trucks)));
    fewest = std::min(fewest, hooks[static_cast<std::size_t>(i)]->entries);
  }
  int passed = 0;
  for (int k = 0; k < zones; ++k)
    if (kZoneFirstZ + static_cast<float>(k) * kZoneSpacing < minZ - 5.f) ++passed;
  state.counters["minZ"] = minZ;
  state.counters["maxDrift"] = drift;
  state.counters["entries"] = total;
  state.counters["zonesPassed"] = passed;
  const double simSeconds = static_cast<double>(frames) / 60.0;
  if (minZ < std::min(100.0, 2.0 * simSeconds)) {
    state.SkipWithError(("the trucks barely moved, slowest at z=" + std::to_string(minZ)).c_str());
  } else if (drift > 2.f) {
    state.SkipWithError(("a truck drifted " + std::to_string(drift) + " m out of its lane").c_str());
  } else if (fewest < passed || total < trucks * passed) {
    state.SkipWithError(("zone enters: " + std::to_string(total) + ", fewest for a truck " +
                         std::to_string(fewest) + ", expected every truck in " + std::to_string(passed))
                            .c_str());
  }
}

void BM_Trucks(benchmark::State& state) {
  runFleet(state, 0);
}
BENCHMARK(BM_Trucks)->Arg(20)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

void BM_TrucksThroughTriggers(benchmark::State& state) {
  runFleet(state, 50);
}
BENCHMARK(BM_TrucksThroughTriggers)->Arg(20)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace boleia::bench
