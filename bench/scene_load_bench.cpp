// Scene load: a scene file of 1,000 objects with 3 components each, read
// from text, checked and spawned into a scene that is not running (the
// whole work of FileSceneSource::populate apart from reading the file).
// Goal: under 5 ms for the whole load (10,000 objects under 50 ms). The
// phases are also timed alone; allocs/object counts every heap allocation
// of one load.

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <string>

#include "AllocationCounter.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/scene/SceneCheck.hpp"
#include "platform/scene/SceneDocument.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/scene/SceneSpawner.hpp"

namespace boleia::bench {
namespace {

struct BenchLoadComponent : Component {
  float speed = 0;
  std::int32_t count = 0;
  std::string label;
  GameObject* other = nullptr;
};

BOLEIA_COMPONENT(BenchLoadComponent) {
  t.field("speed", &BenchLoadComponent::speed);
  t.field("count", &BenchLoadComponent::count);
  t.field("label", &BenchLoadComponent::label);
  t.field("other", &BenchLoadComponent::other);
}

// 100 roots of 10 objects each (a root and 9 children); every object has
// 3 components with 4 fields, one of them a reference (by id or by path).
std::string makeScene(int roots, int childrenPerRoot) {
  std::string out = R"({"objects": [)";
  int n = 0;
  auto object = [&](const std::string& name, int index) {
    out += fmt::format(R"({{"name": "{}", "id": "o{}", "position": [{}, 0, 1], "rotation": [0, 90, 0], )",
                       name, index, index);
    out += R"("components": [)";
    for (int c = 0; c < 3; ++c) {
      const std::string ref = c == 0 ? fmt::format("#o{}", index / 2) : fmt::format("Root{}", index % roots);
      out += fmt::format(R"({{"type": "BenchLoadComponent", "fields": {{"speed": {}.5, "count": {}, )"
                         R"("label": "Objeto {}", "other": "{}"}}}}{})",
                         c, index, index, ref, c < 2 ? ", " : "");
    }
    out += "]";
  };
  for (int r = 0; r < roots; ++r) {
    if (r) out += ", ";
    object(fmt::format("Root{}", r), n++);
    out += R"(, "children": [)";
    for (int k = 0; k < childrenPerRoot; ++k) {
      if (k) out += ", ";
      object(fmt::format("Child{}", k), n++);
      out += "}";
    }
    out += "]}";
  }
  out += "]}";
  return out;
}

const std::string& sceneText() {
  static const std::string text = makeScene(100, 9);
  return text;
}

void loadBench(benchmark::State& state, const std::string& text, double objects) {
  Engine engine;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    Scene scene("bench", 0);
    SceneErrors errors;
    const std::uint64_t before = allocationCount();
    if (!SceneLoader::loadText(text, "bench.json", engine, scene, errors))
      state.SkipWithError("scene errors");
    allocations += allocationCount() - before;
    state.PauseTiming();
    engine.discardScene(scene);
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["allocs/object"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations()) / objects;
}

void BM_SceneLoad_1000Objects_3Components(benchmark::State& state) {
  loadBench(state, sceneText(), 1000);
}
BENCHMARK(BM_SceneLoad_1000Objects_3Components)->Unit(benchmark::kMillisecond);

void BM_SceneLoad_10000Objects_3Components(benchmark::State& state) {
  static const std::string text = makeScene(1000, 9);
  loadBench(state, text, 10000);
}
BENCHMARK(BM_SceneLoad_10000Objects_3Components)->Unit(benchmark::kMillisecond);

void BM_SceneLoad_ReadOnly(benchmark::State& state) {
  const std::string& text = sceneText();
  for (auto _ : state) {
    SceneErrors errors;
    auto doc = SceneDocument::parse(text, "bench.json", errors);
    benchmark::DoNotOptimize(doc);
  }
}
BENCHMARK(BM_SceneLoad_ReadOnly)->Unit(benchmark::kMillisecond);

// The JSON parser's own share of the read.
void BM_SceneLoad_JsonParseOnly(benchmark::State& state) {
  const std::string& text = sceneText();
  for (auto _ : state) {
    simdjson::dom::document tree;
    simdjson::dom::element root;
    SceneErrors errors;
    benchmark::DoNotOptimize(parseJsonTree(text, "bench.json", tree, root, errors));
  }
}
BENCHMARK(BM_SceneLoad_JsonParseOnly)->Unit(benchmark::kMillisecond);

void BM_SceneLoad_CheckAndSpawnOnly(benchmark::State& state) {
  Engine engine;
  SceneErrors errors;
  const auto doc = SceneDocument::parse(sceneText(), "bench.json", errors);
  for (auto _ : state) {
    Scene scene("bench", 0);
    const SceneCheck index = SceneCheck::run(*doc, errors);
    SceneSpawner::spawn(*doc, index, engine, scene, errors);
    state.PauseTiming();
    engine.discardScene(scene);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SceneLoad_CheckAndSpawnOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace boleia::bench
