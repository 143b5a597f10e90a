// The sound's real-time cost: one synthesised engine voice for a 10 ms
// buffer (480 frames at 48 kHz), its rpm and load changing every buffer as
// they do while driving; and the whole real-time mixer with a running
// engine and eight looping clip voices, as the device's callback renders it;
// and the making of every synthesised clip at start.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCounter.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/EngineVoice.hpp"
#include "platform/audio/SoundSynth.hpp"
#include "platform/audio/VoiceMixer.hpp"
#include "platform/resources/ResourceLibrary.hpp"

namespace boleia::bench {
namespace {

constexpr int kBuffer = 480;  // 10 ms

EngineVoiceInput driving(int buffer) {
  EngineVoiceInput in;
  in.running = true;
  in.rpm = 1300.f + 500.f * std::sin(static_cast<float>(buffer) * 0.01f);
  in.load = 0.5f + 0.5f * std::sin(static_cast<float>(buffer) * 0.023f);
  return in;
}

void BM_EngineVoice(benchmark::State& state) {
  EngineVoice voice;
  std::array<float, kBuffer> out{};
  int buffer = 0;
  for (int i = 0; i < 200; ++i) {  // past the starter
    voice.set(driving(buffer++));
    voice.render(out.data(), kBuffer);
  }
  for (auto _ : state) {
    voice.set(driving(buffer++));
    voice.render(out.data(), kBuffer);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["buffer_ms"] = 10.0;
}
BENCHMARK(BM_EngineVoice)->Unit(benchmark::kMicrosecond);

void BM_VoiceMixer_EngineAndEightClips(benchmark::State& state) {
  VoiceMixer mixer;
  const auto clip = synth::engineLoop();
  for (int v = 0; v < 8; ++v) {
    VoiceCommand c;
    c.kind = VoiceCommand::Kind::Start;
    c.voice = static_cast<std::uint16_t>(v);
    c.samples = clip->samples().data();
    c.frames = static_cast<std::uint32_t>(clip->samples().size());
    c.loop = true;
    c.pitch = 0.8f + 0.1f * static_cast<float>(v);
    c.gainLeft = c.gainRight = 0.1f;
    mixer.push(c);
  }
  std::vector<float> out(2 * kBuffer);
  int buffer = 0;
  const std::uint64_t allocs0 = allocationCount();
  for (auto _ : state) {
    VoiceCommand e;
    e.kind = VoiceCommand::Kind::Engine;
    e.engine = driving(buffer++);
    e.gainLeft = 0.5f;
    e.gainRight = 0.4f;
    mixer.push(e);
    mixer.render(out.data(), kBuffer);
    benchmark::DoNotOptimize(out.data());
  }
  // The device's callback allocates nothing.
  state.counters["allocs/buffer"] =
      static_cast<double>(allocationCount() - allocs0) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_VoiceMixer_EngineAndEightClips)->Unit(benchmark::kMicrosecond);

// Every clip the game makes at start (part of the start time).
void BM_SynthesizedSounds(benchmark::State& state) {
  for (auto _ : state) {
    ResourceLibrary library;
    addSynthesizedSounds(library);
    benchmark::DoNotOptimize(&library);
  }
}
BENCHMARK(BM_SynthesizedSounds)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace boleia::bench
