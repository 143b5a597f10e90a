#pragma once
// Checks an assets folder the way the game would load it: the build list,
// the build settings and every listed scene (read, check and a dry spawn
// into a scratch scene that never runs). All errors are collected.

#include <filesystem>
#include <optional>

#include "platform/core/BuildSettings.hpp"
#include "platform/scene/SceneError.hpp"

namespace boleia {

class AssetsValidator {
 public:
  struct Result {
    SceneErrors errors;
    std::size_t scenes = 0;  // scenes checked
  };

  static Result run(const std::filesystem::path& assetsDir);

  // settings.json as the game reads it; malformed JSON gets line:column.
  static std::optional<BuildSettings> readSettings(const std::filesystem::path& file, SceneErrors& errors);
};

}  // namespace boleia
