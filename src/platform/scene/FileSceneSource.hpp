#pragma once
// Scenes from the assets folder: the build list (build.json) gives the
// names and build indexes, assets/scenes/<name>.json the content.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/SceneSource.hpp"
#include "platform/scene/BuildList.hpp"

namespace boleia {

class FileSceneSource : public SceneSource {
 public:
  FileSceneSource(std::filesystem::path assetsDir, BuildList build)
      : assetsDir_(std::move(assetsDir)), build_(std::move(build)) {}

  int buildIndex(std::string_view name) const override { return build_.indexOf(name); }
  std::string sceneName(int buildIndex) const override { return build_.nameAt(buildIndex); }
  // Logs every error of the file (file and place) and returns false on any.
  bool populate(std::string_view name, Engine& engine, Scene& scene) override;

  const BuildList& build() const { return build_; }
  const std::filesystem::path& assetsDir() const { return assetsDir_; }
  std::filesystem::path sceneFile(std::string_view name) const;
  static std::filesystem::path buildListFile(const std::filesystem::path& assetsDir) {
    return assetsDir / "build.json";
  }

 private:
  std::filesystem::path assetsDir_;
  BuildList build_;
};

}  // namespace boleia
