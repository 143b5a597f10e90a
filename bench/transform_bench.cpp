// Reading world poses, as physics sync and drawing do thousands of times a
// frame: 10,000 objects in trees five levels deep, and each round 1% of them
// move (a different 1% every round, at every level) before all 10,000 world
// positions are read.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.hpp"

namespace boleia::bench {
namespace {

constexpr int kObjects = 10000;
constexpr int kDepth = 5;
constexpr int kFanOut = 3;

// Full trees of fan-out 3 (121 objects each) until there are kObjects.
std::vector<GameObject*> buildForest(Engine& engine) {
  std::vector<GameObject*> all;
  all.reserve(kObjects);
  int made = 0;
  while (made < kObjects) {
    std::vector<GameObject*> level{&engine.createObject("root")};
    level.front()->transform().setLocalPosition({static_cast<float>(made), 0.f, 0.f});
    level.front()->transform().setLocalEulerAngles({0.f, 30.f, 0.f});
    all.push_back(level.front());
    ++made;
    for (int d = 1; d < kDepth && made < kObjects; ++d) {
      std::vector<GameObject*> next;
      for (GameObject* parent : level)
        for (int k = 0; k < kFanOut && made < kObjects; ++k) {
          GameObject& child = engine.createObject("node", parent);
          child.transform().setLocalPosition({1.f, 0.5f * static_cast<float>(k), 0.f});
          child.transform().setLocalEulerAngles({0.f, 10.f, 5.f});
          next.push_back(&child);
          all.push_back(&child);
          ++made;
        }
      level = std::move(next);
    }
  }
  return all;
}

void readAll(const std::vector<GameObject*>& all) {
  glm::vec3 sum{0.f};
  for (GameObject* o : all) sum += o->transform().position();
  benchmark::DoNotOptimize(sum);
}

void BM_WorldPositions_10000_Depth5_1PercentDirty(benchmark::State& state) {
  Engine engine;
  engine.log().setConsoleLevel(LogLevel::Warn);
  engine.createScene("bench");
  const std::vector<GameObject*> all = buildForest(engine);
  int round = 0;
  for (auto _ : state) {
    const int offset = round++ % 100;
    const float shift = static_cast<float>(round % 7) * 0.01f;
    for (std::size_t i = static_cast<std::size_t>(offset); i < all.size(); i += 100)
      all[i]->transform().setLocalPosition(all[i]->transform().localPosition() + glm::vec3(shift, 0.f, 0.f));
    readAll(all);
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_WorldPositions_10000_Depth5_1PercentDirty);

// Nothing moves between reads.
void BM_WorldPositions_10000_Depth5_Still(benchmark::State& state) {
  Engine engine;
  engine.log().setConsoleLevel(LogLevel::Warn);
  engine.createScene("bench");
  const std::vector<GameObject*> all = buildForest(engine);
  for (auto _ : state) readAll(all);
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_WorldPositions_10000_Depth5_Still);

}  // namespace
}  // namespace boleia::bench
