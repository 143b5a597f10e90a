#include "platform/scene/AssetsValidator.hpp"

#include "platform/core/Engine.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "platform/scene/JsonFile.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace boleia {

namespace fs = std::filesystem;

std::optional<BuildSettings> AssetsValidator::readSettings(const std::filesystem::path& file,
                                                           SceneErrors& errors) {
  const std::string name = file.string();
  auto text = JsonFile::readText(file, errors);
  if (!text || !JsonFile::parse(*text, name, errors)) return std::nullopt;
  try {
    return BuildSettings::fromJsonText(*text, name);
  } catch (const std::exception& e) {
    std::string what = e.what();
    if (what.rfind(name + ": ", 0) == 0) what.erase(0, name.size() + 2);
    errors.add(name, {}, what);
    return std::nullopt;
  }
}

AssetsValidator::Result AssetsValidator::run(const std::filesystem::path& assetsDir, const Inspect& inspect) {
  Result result;
  Engine engine;
  const fs::path settingsFile = assetsDir / "settings.json";
  if (auto settings = readSettings(settingsFile, result.errors)) {
    for (const std::string& problem : settings->rangeProblems())
      result.errors.add(settingsFile.string(), {}, problem);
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
    engine.log().clearCapture();
    SceneLoader::validate(file, engine, result.errors,
                          inspect ? [&](Scene& scene) { inspect(scene, file.string(), result.errors); }
                                  : SceneLoader::Inspect{});
    for (const LogLine& line : engine.log().captured())
      if (line.level == LogLevel::Error) result.errors.add(file.string(), {}, line.text);
    ++result.scenes;
  }
  return result;
}

}  // namespace boleia
