/*
 * Turns the text of a build list into an ordered set of unique scene names and maps between a name
 * and its index. read() loads the text and hands it to parse(), which goes on after a bad entry so
 * that one pass reports them all, but returns a list only when it added no error itself.
 */
#include "platform/scene/BuildList.hpp"

#include <algorithm>

#include "platform/scene/JsonFile.hpp"

namespace boleia {

std::optional<BuildList> BuildList::read(const std::filesystem::path& file, SceneErrors& errors) {
  auto text = JsonFile::readText(file, errors);
  if (!text) return std::nullopt;
  return parse(*text, file.string(), errors);
}

std::optional<BuildList> BuildList::parse(std::string_view text, const std::string& file,
                                          SceneErrors& errors) {
  auto root = JsonFile::parse(text, file, errors);
  if (!root) return std::nullopt;
  // The collector may already hold errors from other files, so only its growth counts as a failure
  // here.
  const std::size_t errorsBefore = errors.size();
  if (!root->is_object() || !root->contains("scenes")) {
    errors.add(file, {}, "expected {\"scenes\": [names...]}");
    return std::nullopt;
  }
  const auto& list = (*root)["scenes"];
  if (!list.is_array() || list.empty()) {
    errors.add(file, "/scenes", "expected a list of at least one scene name");
    return std::nullopt;
  }
  BuildList out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = JsonFile::pointer("/scenes", i);
    if (!list[i].is_string() || list[i].get_ref<const std::string&>().empty()) {
      errors.add(file, at, std::string("expected a scene name, found ") + JsonFile::kindName(list[i]));
      continue;
    }
    const std::string& name = list[i].get_ref<const std::string&>();
    // The name becomes one component of a path in FileSceneSource::sceneFile(), so it can't hold a
    // separator or be a dot name.
    if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
      errors.add(file, at, "a scene name must not contain '/' or '\\'");
      continue;
    }
    // Compared with the names accepted so far; a repeated name would have an index that indexOf()
    // could not return.
    if (out.indexOf(name) >= 0) {
      errors.add(file, at, "scene '" + name + "' is listed twice");
      continue;
    }
    out.scenes_.push_back(name);
  }
  for (auto it = root->begin(); it != root->end(); ++it)
    if (it.key() != "scenes" && it.key().rfind("//", 0) != 0)
      errors.add(file, JsonFile::pointer("", it.key()),
                 "unknown key '" + it.key() + "' (the build list has scenes)");
  if (errors.size() != errorsBefore) return std::nullopt;
  return out;
}

int BuildList::indexOf(std::string_view name) const {
  auto it = std::find(scenes_.begin(), scenes_.end(), name);
  return it == scenes_.end() ? -1 : static_cast<int>(it - scenes_.begin());
}

// With three scenes, 0 to 2 give a name while -1 and 3 give "".
std::string BuildList::nameAt(int index) const {
  return index >= 0 && index < static_cast<int>(scenes_.size()) ? scenes_[static_cast<std::size_t>(index)]
                                                                : "";
}

}  // namespace boleia
