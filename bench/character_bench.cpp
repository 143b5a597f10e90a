// One step of the driver on foot in the shipped city: CharacterControl's
// frame (input, gravity and the capsule's sweeps against the city's
// colliders) while the driver walks up and down the start street.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "AllocationCounter.hpp"
#include "character/CharacterControl.hpp"
#include "character/PortaDaCabine.hpp"
#include "platform/core/Engine.hpp"
#include "platform/prefs/MemoryBackend.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/scene/BuildList.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "platform/scene/SceneError.hpp"
#include "qa/RunnerOptions.hpp"

namespace boleia {
namespace {

namespace fs = std::filesystem;

void BM_CharacterMove(benchmark::State& state) {
  Engine engine;
  std::error_code ec;
  const fs::path assets = RunnerOptions::resolveAssetsDir("", fs::read_symlink("/proc/self/exe", ec));
  SceneErrors errors;
  auto build = BuildList::read(FileSceneSource::buildListFile(assets), errors);
  if (!build) {
    state.SkipWithError("no build list in the assets folder");
    return;
  }
  engine.log().setConsoleLevel(LogLevel::Error);
  engine.setPreferences(std::make_unique<Preferences>(std::make_unique<MemoryBackend>()));
  engine.setSceneSource(std::make_unique<FileSceneSource>(assets, std::move(*build)));
  if (!engine.loadSceneNow("Cidade")) {
    state.SkipWithError("the city does not load");
    return;
  }
  for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60.0);
  auto* door = engine.findComponent<PortaDaCabine>();
  if (!door) {
    state.SkipWithError("no cab door in the city");
    return;
  }
  door->Sair();
  for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60.0);  // on the ground
  auto* walker = engine.findComponent<CharacterControl>();
  if (!walker) {
    state.SkipWithError("no driver in the city");
    return;
  }
  int n = 0;
  const std::uint64_t allocationsBefore = bench::allocationCount();
  for (auto _ : state) {
    walker->RunAxis = {0.f, (n++ / 120) % 2 ? -1.f : 1.f};  // two seconds up, two back
    walker->update();
  }
  state.counters["allocations"] = benchmark::Counter(
      static_cast<double>(bench::allocationCount() - allocationsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CharacterMove)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace boleia
