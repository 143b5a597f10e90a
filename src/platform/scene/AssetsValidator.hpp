#pragma once
// Checks an assets folder the way the game would load it: the build list,
// the build settings and every listed scene (read, check and a dry spawn
// into a scratch scene that never runs), and every streamed piece: the
// files in the folders under assets/prefabs (a city's cells, which no
// scene instances; their prefabs come from assets/prefabs). All errors are
// collected.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/BuildSettings.hpp"
#include "platform/scene/SceneError.hpp"

namespace boleia {

class Scene;

class AssetsValidator {
 public:
  struct Result {
    SceneErrors errors;
    std::size_t scenes = 0;  // scenes checked
    std::size_t pieces = 0;  // streamed pieces checked
  };

  // `inspect`, when given, also sees each scene as spawned (not running),
  // before it is freed, and adds its own errors (the layout check).
  using Inspect = std::function<void(Scene& scene, const std::string& file, SceneErrors& errors)>;
  static Result run(const std::filesystem::path& assetsDir, const Inspect& inspect = {});
  // The files of the folders under `prefabsDir`, sorted.
  static std::vector<std::filesystem::path> streamedPieces(const std::filesystem::path& prefabsDir);

  // settings.json as the game reads it; malformed JSON gets line:column.
  static std::optional<BuildSettings> readSettings(const std::filesystem::path& file, SceneErrors& errors);
};

}  // namespace boleia
