/*
 * Checks an assets folder by loading its contents into a private engine and gathering the problems
 * in one result. The settings come first, because the engine takes them before anything is
 * spawned; then each scene of the build list, then the prefab pieces in subfolders. Problems
 * arrive by three routes: the loader's own errors, the resource name checks run on the spawned
 * scene, and error lines captured from the engine's log. A failure in one file is recorded and the
 * run goes on, except that a build list that can't be read ends it.
 */
#include "platform/scene/AssetsValidator.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/resources/ResourceLibrary.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "platform/scene/JsonFile.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace boleia {

namespace fs = std::filesystem;

namespace {

// Every mesh renderer's mesh and materials by name are the resource
// library's (the game would warn and draw the thing without them).
void checkResources(const GameObject& o, const ResourceLibrary& library, const std::string& file,
                    SceneErrors& errors) {
  // An empty mesh name is passed over, while material names are looked up without that exception.
  std::vector<MeshRenderer*> renderers;
  o.getComponents(renderers);
  for (const MeshRenderer* r : renderers) {
    if (!r->meshName.empty() && !library.mesh(r->meshName))
      errors.add(file, o.name(), "no mesh named '" + r->meshName + "' in the resource library");
    for (const std::string& m : r->materialNames)
      if (!library.material(m))
        errors.add(file, o.name(), "no material named '" + m + "' in the resource library");
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) checkResources(*o.child(i), library, file, errors);
}

void checkResources(const Scene& scene, const ResourceLibrary& library, const std::string& file,
                    SceneErrors& errors) {
  for (std::size_t i = 0; i < scene.rootCount(); ++i) checkResources(*scene.root(i), library, file, errors);
}

}  // namespace

std::optional<BuildSettings> AssetsValidator::readSettings(const std::filesystem::path& file,
                                                           SceneErrors& errors) {
  const std::string name = file.string();
  auto text = JsonFile::readText(file, errors);
  // Parsed here first so that syntax errors land in `errors`; fromJsonText then gets the raw text
  // and reports bad content by throwing.
  if (!text || !JsonFile::parse(*text, name, errors)) return std::nullopt;
  try {
    return BuildSettings::fromJsonText(*text, name);
  } catch (const std::exception& e) {
    std::string what = e.what();
    // The error entry already carries the file name, so a leading "settings.json: " in the message
    // would show it twice.
    if (what.rfind(name + ": ", 0) == 0) what.erase(0, name.size() + 2);
    errors.add(name, {}, what);
    return std::nullopt;
  }
}

std::vector<fs::path> AssetsValidator::streamedPieces(const fs::path& prefabsDir) {
  std::vector<fs::path> out;
  std::error_code ec;
  // Depth 0 is the folder's own entries: prefabs/a.json is skipped, prefabs/city/a.json is taken.
  // A missing folder sets `ec` and gives an empty list instead of throwing.
  for (fs::recursive_directory_iterator it(prefabsDir, ec), end; !ec && it != end; it.increment(ec))
    if (it.depth() > 0 && it->is_regular_file(ec) && it->path().extension() == ".json")
      out.push_back(it->path());
  // Directory iteration has no set order; sorting keeps the order of reported errors the same on
  // every run.
  std::sort(out.begin(), out.end());
  return out;
}

AssetsValidator::Result AssetsValidator::run(const std::filesystem::path& assetsDir, const Inspect& inspect) {
  Result result;
  Engine engine;
  const fs::path settingsFile = assetsDir / "settings.json";
  if (auto settings = readSettings(settingsFile, result.errors)) {
    for (const std::string& problem : settings->rangeProblems())
      result.errors.add(settingsFile.string(), {}, problem);
    // Settings with range problems are still applied, so the scenes are checked with the values as
    // written.
    engine.settings() = *settings;
  }
  auto build = BuildList::read(FileSceneSource::buildListFile(assetsDir), result.errors);
  if (!build) return result;
  const FileSceneSource source(assetsDir, *build);
  // Errors the engine logs while spawning (a build setting that does not fit
  // the field it is the default of) count too.
  engine.log().setCapture(true);
  for (const std::string& name : build->scenes()) {
    const fs::path file = source.sceneFile(name);
    // Without this, errors logged for the previous scene would be reported again under this one's
    // name.
    engine.log().clearCapture();
    SceneLoader::validate(file, engine, result.errors, [&](Scene& scene) {
      checkResources(scene, ResourceLibrary::of(engine), file.string(), result.errors);
      if (inspect) inspect(scene, file.string(), result.errors);
    });
    for (const LogLine& line : engine.log().captured())
      if (line.level == LogLevel::Error) result.errors.add(file.string(), {}, line.text);
    // Counts scenes tried, including those that had errors.
    ++result.scenes;
  }
  const fs::path prefabsDir = assetsDir / "prefabs";
  const PrefabSource prefabs{prefabsDir};
  for (const fs::path& file : streamedPieces(prefabsDir)) {
    engine.log().clearCapture();
    // An unreadable piece has its error added by readText and skips validation, yet still counts
    // in `pieces`. `inspect` isn't called for pieces, only for scenes.
    if (auto text = JsonFile::readText(file, result.errors))
      SceneLoader::validateText(*text, file.string(), engine, result.errors, &prefabs, [&](Scene& scene) {
        checkResources(scene, ResourceLibrary::of(engine), file.string(), result.errors);
      });
    for (const LogLine& line : engine.log().captured())
      if (line.level == LogLevel::Error) result.errors.add(file.string(), {}, line.text);
    ++result.pieces;
  }
  return result;
}

}  // namespace boleia
