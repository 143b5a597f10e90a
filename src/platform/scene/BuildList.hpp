#pragma once
// The build list, assets/build.json: {"scenes": ["Inicio", "Garagem", ...]}.
// A scene's build index is its place in the list; index 0 starts the game.
// Its file is assets/scenes/<name>.json.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/SceneError.hpp"

namespace boleia {

class BuildList {
 public:
  BuildList() = default;
  explicit BuildList(std::vector<std::string> scenes) : scenes_(std::move(scenes)) {}

  // nullopt (with the errors) when the file is missing or malformed.
  static std::optional<BuildList> read(const std::filesystem::path& file, SceneErrors& errors);
  static std::optional<BuildList> parse(std::string_view text, const std::string& file, SceneErrors& errors);

  const std::vector<std::string>& scenes() const { return scenes_; }
  std::size_t size() const { return scenes_.size(); }
  // -1 when the name is not in the list.
  int indexOf(std::string_view name) const;
  // Empty when the index is out of the list.
  std::string nameAt(int index) const;

 private:
  std::vector<std::string> scenes_;
};

}  // namespace boleia
