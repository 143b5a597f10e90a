/*
 * Picks a quality level from the renderer's name and the number of CPUs the process may run on,
 * sets it on the engine and returns it.
 */
#include "app/SuggestedQuality.hpp"

#include <sched.h>

#include <algorithm>
#include <thread>

#include "platform/core/Engine.hpp"
#include "platform/render/QualityProfile.hpp"

namespace boleia {

int usableCpuCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
  // hardware_concurrency may return 0 when the count is unknown, so the result is at least 1.
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int applySuggestedQuality(Engine& engine, const std::string& renderer) {
  const int cpus = usableCpuCount();
  const int level = suggestedQualityLevel(renderer, cpus);
  engine.quality().setLevel(level);
  engine.log().info("quality: starts at {} ({}) for {} on {} CPUs", level, engine.quality().names().at(level),
                    renderer, cpus);
  return level;
}

}  // namespace boleia
