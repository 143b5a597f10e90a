#pragma once
// A player's setting read back from the preferences store, checked: a value
// of the wrong kind or outside its range (a damaged store, an older game)
// is not used; the setting takes its default and the log says so.

#include <cstdint>
#include <optional>
#include <string_view>

namespace boleia {

class Engine;

// Nothing when the store has no `key` (the setting keeps what it has).
std::optional<std::int32_t> storedInt(Engine& engine, std::string_view owner, std::string_view key,
                                      std::int32_t lo, std::int32_t hi, std::int32_t fallback);
std::optional<float> storedFloat(Engine& engine, std::string_view owner, std::string_view key, float lo,
                                 float hi, float fallback);

}  // namespace boleia
