// Per-frame cost of the engine, in the same configurations as the peer
// engine's benchmark: a bare frame, N components with a trivial every-frame
// hook, the same with every 10th rewriting a label, and many waiting
// sequences. Every config also runs a controller that writes three keys of
// the preferences store each frame, as the peer's controller does.

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "AllocationCounter.hpp"
#include "PeerWorkers.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Label.hpp"

namespace boleia::bench {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct SameTextWorker : Component {
  TextLabel* label = nullptr;
  void update() override { label->setText("R$ 1.000"); }
};

void runFrames(benchmark::State& state, Engine& engine) {
  for (int i = 0; i < 3; ++i) engine.frame(kFrame);  // starts, first-touch growth
  for (auto _ : state) engine.frame(kFrame);
  // Counted outside the timing loop, where the benchmark library itself
  // allocates now and then.
  constexpr int kCounted = 500;
  const std::uint64_t before = allocationCount();
  for (int i = 0; i < kCounted; ++i) engine.frame(kFrame);
  state.counters["allocs/frame"] = static_cast<double>(allocationCount() - before) / kCounted;
}

void BM_EmptyFrame(benchmark::State& state) {
  auto engine = makePeerEngine();
  runFrames(state, *engine);
}
BENCHMARK(BM_EmptyFrame);

// Peer configs A-1000-nolabel and A-10000-nolabel.
void BM_Components(benchmark::State& state) {
  auto engine = makePeerEngine();
  const auto n = state.range(0);
  for (int64_t i = 0; i < n; ++i) engine->createObject("worker").addComponent<Worker>();
  runFrames(state, *engine);
  state.counters["ns/component"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Components)->Arg(1000)->Arg(10000)->Arg(100000);

// Peer configs A-1000 and A-10000: every 10th component rewrites a label.
void BM_ComponentsWithLabels(benchmark::State& state) {
  auto engine = makePeerEngine();
  const auto n = state.range(0);
  for (int64_t i = 0; i < n; ++i) {
    GameObject& o = engine->createObject("worker");
    if (i % 10 == 0) {
      auto& label = o.addComponent<TextLabel>();
      o.addComponent<LabelWorker>().label = &label;
    } else {
      o.addComponent<Worker>();
    }
  }
  runFrames(state, *engine);
}
BENCHMARK(BM_ComponentsWithLabels)->Arg(1000)->Arg(10000);

// A label set to the text it already holds, 1,000 times a frame.
void BM_SameLabelText(benchmark::State& state) {
  auto engine = makePeerEngine();
  for (int i = 0; i < 1000; ++i) {
    GameObject& o = engine->createObject("money");
    auto& label = o.addComponent<TextLabel>();
    o.addComponent<SameTextWorker>().label = &label;
  }
  runFrames(state, *engine);
}
BENCHMARK(BM_SameLabelText);

struct Waiter : Component {
  std::uint64_t resumed = 0;
  Sequence loop() {
    for (;;) {
      ++resumed;
      co_await wait::nextFrame();
    }
  }
  void start() override { startSequence(loop()); }
};

// 10,000 sequences waiting for the next frame, all resumed every frame.
void BM_Sequences(benchmark::State& state) {
  auto engine = makePeerEngine();
  for (int i = 0; i < 10000; ++i) engine->createObject("waiter").addComponent<Waiter>();
  runFrames(state, *engine);
}
BENCHMARK(BM_Sequences);

}  // namespace
}  // namespace boleia::bench
