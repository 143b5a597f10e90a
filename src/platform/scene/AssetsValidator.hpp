#pragma once
// Checks an assets folder the way the game would load it: the build list,
// the build settings and every listed scene (read, check and a dry spawn
// into a scratch scene that never runs). All errors are collected.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/BuildSettings.hpp"
#include "platform/scene/SceneError.hpp"

namespace boleia {

class Scene;

class AssetsValidator {
 public:
  struct Result {
    SceneErrors errors;
    std::size_t scenes = 0;  // scenes checked
  };

  // `inspect`, when given, also sees each scene as spawned (not running),
  // before it is freed, and adds its own errors (the layout check).
  using Inspect = std::function<void(Scene& scene, const std::string& file, SceneErrors& errors)>;
  static Result run(const std::filesystem::path& assetsDir, const Inspect& inspect = {});

  // settings.json as the game reads it; malformed JSON gets line:column.
  static std::optional<BuildSettings> readSettings(const std::filesystem::path& file, SceneErrors& errors);
};

}  // namespace boleia
