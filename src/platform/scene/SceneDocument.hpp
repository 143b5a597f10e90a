#pragma once
// A scene file read into plain data: the first of the three loading steps
// (read, check, spawn). Nothing here knows the component types; the field
// values stay JSON until the spawner hands them to the types' fields.
//
//   {"objects": [{"name": "Canvas", "id": "canvas", "tag": "", "active": true,
//                 "position": [0,0,0], "rotation": [0,0,0], "scale": [1,1,1],
//                 "components": [{"type": "Dinheiro", "enabled": true,
//                                 "fields": {"MoneyUI": "Canvas/Money"}}],
//                 "children": [...]},
//                {"prefab": "PainelPausa", "name": "Pausa",
//                 "overrides": {"Continuar:Button.interactable": false}}]}
//
// Places in the file (JSON pointers) are not kept per key: each object keeps
// the index of its list entry, and a pointer is built only when an error is
// reported. See docs/scene-format.md for the whole format.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <simdjson.h>
#include <glm/glm.hpp>

#include "platform/scene/SceneError.hpp"

namespace boleia {

// Where an object is written: its file (index into SceneDocument::files)
// and its entry in the "objects" list of that file (parent < 0) or in the
// "children" list of the object `parent`.
struct DocPlace {
  int file = 0;
  int parent = -1;
  std::uint32_t index = 0;
};

struct FieldDoc {
  std::string_view name;
  simdjson::dom::element value;
  // Set when the value comes from an instance's "overrides": the
  // instancing entry and the override's key.
  bool isOverride = false;
  DocPlace overrideAt;
  std::string_view overrideKey;
};

struct ComponentDoc {
  std::string_view type;
  bool enabled = true;
  std::vector<FieldDoc> fields;  // in file order; comments left out
  int object = -1;               // index into SceneDocument::objects
  std::uint32_t index = 0;       // in the object's "components" list

  const FieldDoc* field(std::string_view name) const;
};

struct ObjectDoc {
  std::string name;
  std::string id;  // empty: no id
  std::string tag;
  bool active = true;
  glm::vec3 position{0.f};
  glm::vec3 rotation{0.f};  // Euler degrees
  glm::vec3 scale{1.f};
  int parent = -1;  // index into SceneDocument::objects; -1 for a root
  int depth = 1;    // 1 for a root
  DocPlace place;   // where its content (components, children) is written
  // For the root of a prefab instance: the instancing entry (its name,
  // transform and overrides); `isInstance` tells.
  DocPlace instance;
  bool isInstance = false;
  std::vector<ComponentDoc> components;
};

// Where prefabs are found: `<dir>/<name>.json`, each with one object.
struct PrefabSource {
  std::filesystem::path dir;
};

class SceneDocument {
 public:
  // Objects nested deeper than this are an error (the file and the path).
  static constexpr int kMaxDepth = 256;
  // A cap on what prefab instances can expand to.
  static constexpr std::size_t kMaxObjects = 200000;

  std::string file;                // the scene file (files[0])
  std::vector<std::string> files;  // the scene file, then each prefab read
  // Depth first in file order: every parent comes before its children.
  std::vector<ObjectDoc> objects;

  SceneDocument();
  SceneDocument(SceneDocument&&) noexcept;
  SceneDocument& operator=(SceneDocument&&) noexcept;
  ~SceneDocument();

  // Shape errors (a missing name, a position that is not three numbers, an
  // unknown key) are collected and the rest is still read; nullopt only when
  // there is nothing to read (malformed JSON, no object list). Prefab
  // instances need a prefab source; without one they are an error.
  static std::optional<SceneDocument> parse(std::string_view text, std::string file, SceneErrors& errors,
                                            const PrefabSource* prefabs = nullptr);
  static std::optional<SceneDocument> readFile(const std::filesystem::path& path, SceneErrors& errors,
                                               const PrefabSource* prefabs = nullptr);

  // "Root/Child/..." of an object of this document.
  std::string path(std::size_t index) const;

  // JSON pointers, built on demand for error messages.
  std::string pointer(const DocPlace& place) const;
  std::string objectPointer(std::size_t object) const { return pointer(objects[object].place); }
  std::string componentPointer(const ComponentDoc& c) const;
  // The field's own place (an override's key when it comes from one).
  std::string fieldPointer(const ComponentDoc& c, const FieldDoc& f) const;
  const std::string& fileOf(const ComponentDoc& c, const FieldDoc& f) const;
  const std::string& fileOf(const DocPlace& place) const {
    return files[static_cast<std::size_t>(place.file)];
  }

  // Keeps a parsed JSON tree alive as long as the document (the field
  // values point into it).
  simdjson::dom::document& addTree();

 private:
  std::vector<std::unique_ptr<simdjson::dom::document>> trees_;
};

// "a string", "a number", "a list" ... for messages.
const char* jsonKindName(const simdjson::dom::element& value);

// Parses `text` into `tree`; malformed JSON (a number out of range, nesting
// deeper than the parser takes) is reported as file:line:column.
bool parseJsonTree(std::string_view text, const std::string& file, simdjson::dom::document& tree,
                   simdjson::dom::element& root, SceneErrors& errors);

}  // namespace boleia
