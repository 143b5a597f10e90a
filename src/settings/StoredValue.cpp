/*
 * Reads one setting and sorts it into three outcomes: no key gives nullopt, a usable value is
 * returned as it is, and the rest gives the fallback with a warning. The store is not changed, so
 * an unusable value warns again at each read until something overwrites it.
 */
#include "settings/StoredValue.hpp"

#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/prefs/Preferences.hpp"

namespace boleia {

std::optional<std::int32_t> storedInt(Engine& engine, std::string_view owner, std::string_view key,
                                      std::int32_t lo, std::int32_t hi, std::int32_t fallback) {
  const Preferences& prefs = engine.prefs();
  const auto type = prefs.typeOf(key);
  if (!type) return std::nullopt;
  if (*type == PrefType::Int) {
    const std::int32_t v = prefs.getInt(key, fallback);
    // Both bounds are included and nothing is clamped: with a range of 0 to 5, 5 is returned and 6
    // gives the fallback.
    if (v >= lo && v <= hi) return v;
  }
  engine.log().warn("{}: the saved '{}' is not a whole number from {} to {}; using {}", owner, key, lo, hi,
                    fallback);
  return fallback;
}

std::optional<float> storedFloat(Engine& engine, std::string_view owner, std::string_view key, float lo,
                                 float hi, float fallback) {
  const Preferences& prefs = engine.prefs();
  const auto type = prefs.typeOf(key);
  if (!type) return std::nullopt;
  // A value stored as an Int is refused here, even when it lies in the range.
  if (*type == PrefType::Float) {
    const float v = prefs.getFloat(key, fallback);
    if (std::isfinite(v) && v >= lo && v <= hi) return v;
  }
  engine.log().warn("{}: the saved '{}' is not a number from {} to {}; using {}", owner, key, lo, hi,
                    fallback);
  return fallback;
}

}  // namespace boleia
