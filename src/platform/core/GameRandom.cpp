#include "platform/core/GameRandom.hpp"

#include <memory>

#include "platform/core/Engine.hpp"

namespace boleia {

GameRandom& GameRandom::of(Engine& engine) {
  if (auto* random = engine.services().get<GameRandom>()) return *random;
  return engine.services().provide(std::make_shared<GameRandom>());
}

float GameRandom::range(float lo, float hi) {
  // 24 bits of the draw: every float of [0, 1] on the grid is reachable and
  // the same seed gives the same numbers on every build.
  const float unit = static_cast<float>(generator_() >> 8) / static_cast<float>(0xffffff);
  return lo + (hi - lo) * unit;
}

}  // namespace boleia
