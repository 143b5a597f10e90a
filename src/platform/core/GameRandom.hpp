#pragma once
// The game's random numbers: one seeded generator per engine, so a run with
// the same seed and inputs draws the same numbers (replays, tests). Seed 1
// unless the runner or a test sets another.

#include <cstdint>
#include <random>

namespace boleia {

class Engine;

class GameRandom {
 public:
  explicit GameRandom(std::uint32_t seed = 1) : generator_(seed) {}
  // The engine's generator, made on first use.
  static GameRandom& of(Engine& engine);

  void seed(std::uint32_t seed) { generator_.seed(seed); }
  // Uniform in [lo, hi].
  float range(float lo, float hi);

 private:
  std::mt19937 generator_;
};

}  // namespace boleia
