/*
 * Turns the system clock into local calendar fields, and keeps one shared clock among the engine's
 * services.
 */
#include "platform/core/WallClock.hpp"

#include <chrono>
#include <ctime>

#include "platform/core/Engine.hpp"

namespace boleia {

LocalDateTime WallClock::now() const {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

WallClock& WallClock::of(Engine& engine) {
  if (auto* clock = engine.services().get<WallClock>()) return *clock;
  return engine.services().provide(std::make_shared<WallClock>());
}

}  // namespace boleia
