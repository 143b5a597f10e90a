#include "platform/scene/SceneDocument.hpp"

#include "platform/scene/JsonFile.hpp"

namespace boleia {

namespace {

using nlohmann::json;

bool isComment(const std::string& key) {
  return key.rfind("//", 0) == 0;
}

class DocumentReader {
 public:
  DocumentReader(SceneDocument& doc, SceneErrors& errors) : doc_(doc), errors_(errors) {}

  void readObjects(json& list, const std::string& where, int parent) {
    if (!list.is_array()) {
      error(where, std::string("expected a list of objects, found ") + JsonFile::kindName(list));
      return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) readObject(list[i], JsonFile::pointer(where, i), parent);
  }

 private:
  void error(const std::string& where, std::string message) {
    errors_.add(doc_.file, where, std::move(message));
  }

  bool readString(const json& v, const std::string& where, std::string& out) {
    if (!v.is_string()) {
      error(where, std::string("expected a string, found ") + JsonFile::kindName(v));
      return false;
    }
    out = v.get<std::string>();
    return true;
  }

  void readBool(const json& v, const std::string& where, bool& out) {
    if (!v.is_boolean()) {
      error(where, std::string("expected true or false, found ") + JsonFile::kindName(v));
      return;
    }
    out = v.get<bool>();
  }

  void readVec3(const json& v, const std::string& where, glm::vec3& out) {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
      error(where, "expected a list of 3 numbers");
      return;
    }
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  }

  void readObject(json& o, const std::string& where, int parent) {
    if (!o.is_object()) {
      error(where, std::string("expected an object, found ") + JsonFile::kindName(o));
      return;
    }
    const int index = static_cast<int>(doc_.objects.size());
    doc_.objects.emplace_back();
    {
      ObjectDoc& d = doc_.objects.back();
      d.parent = parent;
      d.where = where;
    }
    json* children = nullptr;
    json* components = nullptr;
    bool named = false;
    bool sawName = false;
    for (auto it = o.begin(); it != o.end(); ++it) {
      const std::string& key = it.key();
      const std::string at = JsonFile::pointer(where, key);
      // Re-fetch: emplace_back of children below may move the vector.
      ObjectDoc& d = doc_.objects[static_cast<std::size_t>(index)];
      if (key == "name") {
        sawName = true;
        named = readString(*it, at, d.name);
        if (named && d.name.empty()) error(at, "an object's name must not be empty");
        if (named && d.name.find('/') != std::string::npos)
          error(at, "an object's name must not contain '/'");
      } else if (key == "id") {
        readString(*it, at, d.id);
      } else if (key == "tag") {
        readString(*it, at, d.tag);
      } else if (key == "active") {
        readBool(*it, at, d.active);
      } else if (key == "position") {
        readVec3(*it, at, d.position);
      } else if (key == "rotation") {
        readVec3(*it, at, d.rotation);
      } else if (key == "scale") {
        readVec3(*it, at, d.scale);
      } else if (key == "components") {
        components = &*it;
      } else if (key == "children") {
        children = &*it;
      } else if (!isComment(key)) {
        error(at, "unknown key '" + key +
                      "' (an object has name, id, tag, active, position, rotation, scale, "
                      "components, children)");
      }
    }
    if (!sawName) error(where, "the object has no name");
    if (components) readComponents(*components, JsonFile::pointer(where, "components"), index);
    if (children) readObjects(*children, JsonFile::pointer(where, "children"), index);
  }

  void readComponents(json& list, const std::string& where, int object) {
    if (!list.is_array()) {
      error(where, std::string("expected a list of components, found ") + JsonFile::kindName(list));
      return;
    }
    auto& out = doc_.objects[static_cast<std::size_t>(object)].components;
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      json& c = list[i];
      const std::string at = JsonFile::pointer(where, i);
      if (!c.is_object()) {
        error(at, std::string("expected a component object, found ") + JsonFile::kindName(c));
        continue;
      }
      ComponentDoc d;
      d.where = at;
      bool typed = false;
      bool sawType = false;
      for (auto it = c.begin(); it != c.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") {
          sawType = true;
          typed = readString(*it, JsonFile::pointer(at, key), d.type);
        } else if (key == "enabled") {
          readBool(*it, JsonFile::pointer(at, key), d.enabled);
        } else if (key == "fields") {
          if (it->is_object()) {
            d.fields = std::move(*it);
          } else {
            error(JsonFile::pointer(at, key),
                  std::string("expected an object of fields, found ") + JsonFile::kindName(*it));
          }
        } else if (!isComment(key)) {
          error(JsonFile::pointer(at, key),
                "unknown key '" + key + "' (a component has type, enabled, fields)");
        }
      }
      if (!typed) {
        if (!sawType) error(at, "the component has no type");
        continue;
      }
      out.push_back(std::move(d));
    }
  }

  SceneDocument& doc_;
  SceneErrors& errors_;
};

}  // namespace

std::optional<SceneDocument> SceneDocument::fromJson(nlohmann::json root, std::string file,
                                                     SceneErrors& errors) {
  SceneDocument doc;
  doc.file = std::move(file);
  if (!root.is_object()) {
    errors.add(doc.file, {},
               std::string("expected an object with a list of objects, found ") + JsonFile::kindName(root));
    return std::nullopt;
  }
  auto objects = root.find("objects");
  if (objects == root.end()) {
    errors.add(doc.file, {}, "the scene has no \"objects\" list");
    return std::nullopt;
  }
  for (auto it = root.begin(); it != root.end(); ++it)
    if (it.key() != "objects" && !isComment(it.key()))
      errors.add(doc.file, JsonFile::pointer("", it.key()),
                 "unknown key '" + it.key() + "' (a scene has objects)");
  DocumentReader reader(doc, errors);
  reader.readObjects(*objects, "/objects", -1);
  return doc;
}

std::optional<SceneDocument> SceneDocument::parse(std::string_view text, std::string file,
                                                  SceneErrors& errors) {
  auto root = JsonFile::parse(text, file, errors);
  if (!root) return std::nullopt;
  return fromJson(std::move(*root), std::move(file), errors);
}

std::optional<SceneDocument> SceneDocument::readFile(const std::filesystem::path& path, SceneErrors& errors) {
  auto text = JsonFile::readText(path, errors);
  if (!text) return std::nullopt;
  return parse(*text, path.string(), errors);
}

std::string SceneDocument::path(std::size_t index) const {
  const ObjectDoc& o = objects[index];
  return o.parent < 0 ? o.name : path(static_cast<std::size_t>(o.parent)) + "/" + o.name;
}

}  // namespace boleia
