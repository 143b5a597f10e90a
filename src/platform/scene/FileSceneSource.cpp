/*
 * Fills a scene from its JSON file once the build list admits the name, then passes what the
 * loader collected to the engine's log.
 */
#include "platform/scene/FileSceneSource.hpp"

#include "platform/core/Engine.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace boleia {

std::filesystem::path FileSceneSource::sceneFile(std::string_view name) const {
  return assetsDir_ / "scenes" / (std::string(name) + ".json");
}

bool FileSceneSource::populate(std::string_view name, Engine& engine, Scene& scene) {
  if (build_.indexOf(name) < 0) {
    engine.log().error("scene '{}' is not in the build list", name);
    return false;
  }
  SceneErrors errors;
  const bool ok = SceneLoader::load(sceneFile(name), engine, scene, errors);
  // Logged on success too: the result comes from the loader, not from the warnings.
  for (const SceneError& w : errors.warnings()) engine.log().warn(w.text());
  for (const SceneError& e : errors.all()) engine.log().error(e.text());
  return ok;
}

}  // namespace boleia
