#pragma once
// A scene file read into plain data: the first of the three loading steps
// (read, check, spawn). Nothing here knows the component types; the field
// values stay JSON until the spawner hands them to the types' fields.
//
//   {"objects": [{"name": "Canvas", "id": "canvas", "tag": "", "active": true,
//                 "position": [0,0,0], "rotation": [0,0,0], "scale": [1,1,1],
//                 "components": [{"type": "Dinheiro", "enabled": true,
//                                 "fields": {"MoneyUI": "Canvas/Money"}}],
//                 "children": [...]}]}
//
// See docs/scene-format.md for the whole format.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/scene/SceneError.hpp"

namespace boleia {

struct ComponentDoc {
  std::string type;
  bool enabled = true;
  nlohmann::json fields = nlohmann::json::object();  // field name -> value
  std::string where;                                 // JSON pointer of the component
};

struct ObjectDoc {
  std::string name;
  std::string id;  // empty: no id
  std::string tag;
  bool active = true;
  glm::vec3 position{0.f};
  glm::vec3 rotation{0.f};  // Euler degrees
  glm::vec3 scale{1.f};
  int parent = -1;    // index into SceneDocument::objects; -1 for a root
  std::string where;  // JSON pointer of the object
  std::vector<ComponentDoc> components;
};

class SceneDocument {
 public:
  std::string file;
  // Depth first in file order: every parent comes before its children.
  std::vector<ObjectDoc> objects;

  // Shape errors (a missing name, a position that is not three numbers, an
  // unknown key) are collected and the rest is still read; nullopt only when
  // there is nothing to read (malformed JSON, no object list).
  static std::optional<SceneDocument> parse(std::string_view text, std::string file, SceneErrors& errors);
  static std::optional<SceneDocument> fromJson(nlohmann::json root, std::string file, SceneErrors& errors);
  static std::optional<SceneDocument> readFile(const std::filesystem::path& path, SceneErrors& errors);

  // "Root/Child/..." of an object of this document.
  std::string path(std::size_t index) const;
};

}  // namespace boleia
