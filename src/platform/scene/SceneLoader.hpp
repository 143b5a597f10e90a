#pragma once
// Loading a scene file: read it into a document, check it, spawn it. The
// validator runs the same three steps into a scratch scene that never runs,
// so the game and the validator cannot disagree about a scene.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/SceneDocument.hpp"
#include "platform/scene/SceneError.hpp"

namespace boleia {

class Engine;
class Scene;

class SceneLoader {
 public:
  // Builds the file's objects into `scene` (not running yet). Every error
  // found goes into `errors`; true when there was none. On errors the scene
  // may hold a part of the objects: the caller discards it. Prefabs of a
  // scene file come from the prefabs folder beside its scenes folder
  // (assets/scenes/X.json -> assets/prefabs/).
  static bool load(const std::filesystem::path& file, Engine& engine, Scene& scene, SceneErrors& errors);
  static bool loadText(std::string_view text, const std::string& file, Engine& engine, Scene& scene,
                       SceneErrors& errors, const PrefabSource* prefabs = nullptr);
  // The same into a scratch scene that is freed at once; no hook runs.
  // `inspect` sees the scene before it is freed, when it loaded without
  // errors.
  using Inspect = std::function<void(Scene&)>;
  static bool validate(const std::filesystem::path& file, Engine& engine, SceneErrors& errors,
                       const Inspect& inspect = {});
  static bool validateText(std::string_view text, const std::string& file, Engine& engine,
                           SceneErrors& errors, const PrefabSource* prefabs = nullptr,
                           const Inspect& inspect = {});

  // The prefabs folder for a scene file.
  static PrefabSource prefabsFor(const std::filesystem::path& sceneFile);
};

}  // namespace boleia
