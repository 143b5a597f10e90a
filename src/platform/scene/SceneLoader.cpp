/*
 * Turns scene text into objects in a scene by parsing, checking and spawning, with the errors of
 * each step gathered in one list. The file variants read the text, derive the prefabs folder from
 * the path and hand over to the text variants. Validation is the same load into a temporary scene
 * that is discarded afterwards.
 */
#include "platform/scene/SceneLoader.hpp"

#include "platform/core/Engine.hpp"
#include "platform/scene/JsonFile.hpp"
#include "platform/scene/SceneCheck.hpp"
#include "platform/scene/SceneSpawner.hpp"

namespace boleia {

PrefabSource SceneLoader::prefabsFor(const std::filesystem::path& sceneFile) {
  return PrefabSource{sceneFile.parent_path().parent_path() / "prefabs"};
}

bool SceneLoader::loadText(std::string_view text, const std::string& file, Engine& engine, Scene& scene,
                           SceneErrors& errors, const PrefabSource* prefabs) {
  // The caller's list may already hold errors, so success means that this call added none, not
  // that the list is empty.
  const std::size_t errorsBefore = errors.size();
  auto doc = SceneDocument::parse(text, file, errors, prefabs);
  if (!doc) return false;
  const SceneCheck index = SceneCheck::run(*doc, errors);
  // Runs even when the check added errors, so the scene can be partly built when this returns
  // false.
  SceneSpawner::spawn(*doc, index, engine, scene, errors);
  return errors.size() == errorsBefore;
}

bool SceneLoader::load(const std::filesystem::path& file, Engine& engine, Scene& scene, SceneErrors& errors) {
  auto text = JsonFile::readText(file, errors);
  const PrefabSource prefabs = prefabsFor(file);
  return text && loadText(*text, file.string(), engine, scene, errors, &prefabs);
}

bool SceneLoader::validateText(std::string_view text, const std::string& file, Engine& engine,
                               SceneErrors& errors, const PrefabSource* prefabs, const Inspect& inspect) {
  Scene scratch("(validation)", -1);
  const bool ok = loadText(text, file, engine, scratch, errors, prefabs);
  if (ok && inspect) inspect(scratch);
  // Needed after a failed load too, since the scene may hold some objects by then. `inspect` must
  // not keep pointers into the scene.
  engine.discardScene(scratch);
  return ok;
}

bool SceneLoader::validate(const std::filesystem::path& file, Engine& engine, SceneErrors& errors,
                           const Inspect& inspect) {
  auto text = JsonFile::readText(file, errors);
  const PrefabSource prefabs = prefabsFor(file);
  return text && validateText(*text, file.string(), engine, errors, &prefabs, inspect);
}

}  // namespace boleia
