// The preferences store: the per-frame reads and writes, and a save of a
// typical batch of changes to the SQLite store on this machine's disk.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.hpp"
#include "platform/prefs/MemoryBackend.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/prefs/SqliteBackend.hpp"

namespace {

using boleia::MemoryBackend;
using boleia::PrefEntry;
using boleia::Preferences;
using boleia::SqliteBackend;
using boleia::bench::allocationCount;

// Heap allocations per iteration of the timed loop, as a counter.
struct AllocsPerIteration {
  explicit AllocsPerIteration(benchmark::State& s) : state(s), before(allocationCount()) {}
  ~AllocsPerIteration() {
    state.counters["allocs/iter"] = static_cast<double>(allocationCount() - before) /
                                    static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  }
  benchmark::State& state;
  std::uint64_t before;
};

// A store shaped like a played game: the fixed keys plus many keyed ones.
std::vector<PrefEntry> gameLikeEntries(int count) {
  std::vector<PrefEntry> out;
  out.push_back({"Dinheiro", 15230.5f});
  for (int i = 1; i <= 15; ++i) out.push_back({"Carro" + std::to_string(i), 0.f});
  for (int i = static_cast<int>(out.size()); i < count; ++i)
    out.push_back({"AcessorioName" + std::to_string(i) + "_activated", static_cast<std::int32_t>(i % 2)});
  return out;
}

void BM_PrefsGetFloat(benchmark::State& state) {
  Preferences prefs(std::make_unique<MemoryBackend>(gameLikeEntries(1000)));
  AllocsPerIteration allocs(state);
  for (auto _ : state) benchmark::DoNotOptimize(prefs.getFloat("Dinheiro"));
}
BENCHMARK(BM_PrefsGetFloat);

void BM_PrefsSetFloatChanging(benchmark::State& state) {
  Preferences prefs(std::make_unique<MemoryBackend>(gameLikeEntries(1000)));
  AllocsPerIteration allocs(state);
  float money = 0;
  for (auto _ : state) prefs.setFloat("Dinheiro", money += 1.f);
  benchmark::DoNotOptimize(prefs.dirty());
}
BENCHMARK(BM_PrefsSetFloatChanging);

void BM_PrefsSetFloatSameValue(benchmark::State& state) {
  Preferences prefs(std::make_unique<MemoryBackend>(gameLikeEntries(1000)));
  AllocsPerIteration allocs(state);
  for (auto _ : state) prefs.setFloat("Dinheiro", 15230.5f);
  if (prefs.dirty()) state.SkipWithError("writing the held value marked the store dirty");
}
BENCHMARK(BM_PrefsSetFloatSameValue);

// Six keys written every frame, as the game's money, ownership and camera
// components do, with one of them changing.
void BM_PrefsGameFrameWrites(benchmark::State& state) {
  Preferences prefs(std::make_unique<MemoryBackend>(gameLikeEntries(1000)));
  AllocsPerIteration allocs(state);
  float money = 0;
  for (auto _ : state) {
    prefs.setFloat("Dinheiro", money += 1.f);
    prefs.setFloat("Carro1", 0.f);
    prefs.setFloat("Carro2", 0.f);
    prefs.setFloat("Carro3", 0.f);
    prefs.setFloat("Carro4", 0.f);
    prefs.setFloat("Carro5", 0.f);
  }
}
BENCHMARK(BM_PrefsGameFrameWrites);

// save() with N of M keys changed (args N, M), on the SQLite store in a
// temporary folder on this machine's disk (not a RAM file system): 20 of
// 1,000, and the game's usual auto-save, 6 of 100.
void BM_PrefsSaveSqlite(benchmark::State& state) {
  const int changedKeys = static_cast<int>(state.range(0));
  const int totalKeys = static_cast<int>(state.range(1));
  std::string tmpl = (std::filesystem::current_path() / "prefs-bench-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  const std::filesystem::path dir = tmpl;
  {
    Preferences prefs(std::make_unique<SqliteBackend>(dir));
    for (const auto& e : gameLikeEntries(totalKeys))
      std::visit(
          [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) prefs.setInt(e.key, v);
            if constexpr (std::is_same_v<T, float>) prefs.setFloat(e.key, v);
          },
          e.value);
    if (!prefs.save()) state.SkipWithError("the first save failed");
    std::vector<std::string> keys;
    for (const auto& e : prefs.entries()) keys.push_back(e.key);
    std::uint32_t n = 0;
    AllocsPerIteration allocs(state);  // the store's own; SQLite allocates with malloc
    for (auto _ : state) {
      state.PauseTiming();
      for (int i = 0; i < changedKeys; ++i)
        prefs.setInt(keys[(n * 7919u + static_cast<unsigned>(i * totalKeys / changedKeys)) % keys.size()],
                     static_cast<std::int32_t>(n + 1000));
      ++n;
      state.ResumeTiming();
      if (!prefs.save()) state.SkipWithError("save failed");
    }
    prefs.onQuit();
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_PrefsSaveSqlite)->Args({20, 1000})->Args({6, 100})->Unit(benchmark::kMicrosecond);

}  // namespace
