// Scene load: a scene file of 1,000 objects with 3 components each, read
// from text, checked and spawned into a scene that is not running (the
// whole work of FileSceneSource::populate apart from reading the file).
// Goal: under 20 ms for the whole load. The phases are also timed alone.

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <string>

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

void BM_SceneLoad_1000Objects_3Components(benchmark::State& state) {
  Engine engine;
  const std::string& text = sceneText();
  for (auto _ : state) {
    Scene scene("bench", 0);
    SceneErrors errors;
    if (!SceneLoader::loadText(text, "bench.json", engine, scene, errors))
      state.SkipWithError("scene errors");
    state.PauseTiming();
    engine.discardScene(scene);
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SceneLoad_1000Objects_3Components)->Unit(benchmark::kMillisecond);

void BM_SceneLoad_ReadOnly(benchmark::State& state) {
  const std::string& text = sceneText();
  for (auto _ : state) {
    SceneErrors errors;
    auto doc = SceneDocument::parse(text, "bench.json", errors);
    benchmark::DoNotOptimize(doc);
  }
}
BENCHMARK(BM_SceneLoad_ReadOnly)->Unit(benchmark::kMillisecond);

// The JSON library's own share of the read.
void BM_SceneLoad_JsonParseOnly(benchmark::State& state) {
  const std::string& text = sceneText();
  for (auto _ : state) {
    auto json = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(json);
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
