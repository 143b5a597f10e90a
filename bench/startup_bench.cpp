// What the game's start and the city's load cost on their own: the sounds
// we make at start, and the shipped city scene read, checked and spawned
// (its procedural meshes made) into an engine that already ran the menu.
// `boleia --bench city` times the same things in the whole process.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/audio/SoundSynth.hpp"
#include "platform/core/Engine.hpp"
#include "platform/prefs/MemoryBackend.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/resources/ResourceLibrary.hpp"
#include "platform/scene/BuildList.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "platform/scene/SceneError.hpp"
#include "qa/RunnerOptions.hpp"

namespace boleia {
namespace {

namespace fs = std::filesystem;

void BM_SynthesizedSounds(benchmark::State& state) {
  for (auto _ : state) {
    Engine engine;
    addSynthesizedSounds(ResourceLibrary::of(engine));
    benchmark::DoNotOptimize(ResourceLibrary::of(engine).clip("buzina"));
  }
}
BENCHMARK(BM_SynthesizedSounds)->Unit(benchmark::kMillisecond);

// The shipped assets: the source tree's, found as the game finds them.
fs::path shippedAssets() {
  std::error_code ec;
  return RunnerOptions::resolveAssetsDir("", fs::read_symlink("/proc/self/exe", ec));
}

// An engine that plays the shipped scenes from an in-memory store; false
// (and the benchmark skipped) when the assets have no build list.
bool playShippedAssets(Engine& engine, benchmark::State& state) {
  const fs::path assets = shippedAssets();
  SceneErrors errors;
  auto build = BuildList::read(FileSceneSource::buildListFile(assets), errors);
  if (!build) {
    state.SkipWithError("no build list in the assets folder");
    return false;
  }
  engine.log().setConsoleLevel(LogLevel::Error);
  engine.setPreferences(std::make_unique<Preferences>(std::make_unique<MemoryBackend>()));
  engine.setSceneSource(std::make_unique<FileSceneSource>(assets, std::move(*build)));
  return true;
}

void BM_ShippedCityLoad(benchmark::State& state) {
  Engine engine;
  if (!playShippedAssets(engine, state)) return;
  if (!engine.loadSceneNow(0)) {
    state.SkipWithError("the menu does not load");
    return;
  }
  engine.frame(1.0 / 60.0);
  for (auto _ : state) {
    if (!engine.loadSceneNow("Cidade")) {
      state.SkipWithError("the city does not load");
      return;
    }
    state.PauseTiming();
    engine.loadSceneNow(0);  // back to the menu, as between two trips
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ShippedCityLoad)->Unit(benchmark::kMillisecond);

// Leaving the city for the menu: the city's objects go.
void BM_ShippedCityUnload(benchmark::State& state) {
  Engine engine;
  if (!playShippedAssets(engine, state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    if (!engine.loadSceneNow("Cidade")) {
      state.SkipWithError("the city does not load");
      return;
    }
    engine.frame(1.0 / 60.0);
    state.ResumeTiming();
    engine.loadSceneNow(0);
  }
}
BENCHMARK(BM_ShippedCityUnload)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace boleia
