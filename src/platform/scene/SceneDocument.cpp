/*
 * Turns JSON text into a flat, depth-first list of objects whose field values stay views into
 * parsed trees that the document owns. parse() fills a tree through parseJsonTree(), checks the
 * top level and hands the list to a DocumentReader, which recurses through children and expands
 * prefab entries in place. Objects refer to one another by index, because the list can reallocate
 * while it grows. Shape errors go to the shared error list and reading goes on, so a returned
 * document can still have errors. Pointers are rebuilt from the stored places.
 */
#include "platform/scene/SceneDocument.hpp"

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "platform/scene/JsonFile.hpp"

namespace boleia {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

bool isComment(std::string_view key) {
  return key.rfind("//", 0) == 0;
}

// A prefab's name: a file of the prefabs folder ("Painel") or of one
// folder in it ("Cidade/Celula_3_4"), without .json. A part is never empty
// and never starts with a dot, and there is no backslash or drive colon, so
// a name cannot reach outside the prefabs folder.
bool isPrefabName(std::string_view name) {
  if (name.empty() || name.find_first_of("\\:") != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return false;
  // At most one slash is accepted: "Cidade/Celula_3_4" passes, while the second find refuses
  // "A/B/C".
  const std::size_t slash = name.find('/');
  if (slash != std::string_view::npos && name.find('/', slash + 1) != std::string_view::npos) return false;
  const auto partOk = [](std::string_view part) { return !part.empty() && part.front() != '.'; };
  if (slash == std::string_view::npos) return partOk(name);
  return partOk(name.substr(0, slash)) && partOk(name.substr(slash + 1));
}

// Finds where the fast parser stopped when the full syntax check accepts
// the text: an integer past 64 bits, or nesting past the parser's depth.
// Returns the byte offset and the reason, or false.
bool locateLimit(std::string_view text, std::size_t maxDepth, std::size_t& offset, std::string& reason) {
  // The text has already passed the full syntax check, so brackets are balanced and this unsigned
  // count does not drop below zero.
  std::size_t depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      // Skips the string, so that brackets and digits inside it are not counted. A backslash also
      // skips the character after it, which keeps an escaped quote from ending the string early.
      // The loop stops on the closing quote and the outer ++i steps past it.
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) {
        offset = i;
        reason = "nesting deeper than " + std::to_string(maxDepth) + " levels";
        return true;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      std::size_t j = i;
      bool integer = true;
      while (j < text.size() && std::string_view("+-0123456789.eE").find(text[j]) != std::string_view::npos) {
        if (text[j] == '.' || text[j] == 'e' || text[j] == 'E') integer = false;
        ++j;
      }
      // A number with a fraction or an exponent is read as a double, so only plain integers can
      // exceed 64 bits.
      if (integer) {
        const std::string digits(text.substr(i, j - i));
        errno = 0;
        // The sign picks the range: a negative number must fit a signed 64-bit integer, any other
        // an unsigned one. So 18446744073709551615 passes and 18446744073709551616 sets ERANGE.
        // errno is cleared first because the conversions leave it alone on success.
        if (digits[0] == '-') {
          (void)std::strtoll(digits.c_str(), nullptr, 10);
        } else {
          (void)std::strtoull(digits.c_str(), nullptr, 10);
        }
        if (errno == ERANGE) {
          offset = i;
          reason = "integer out of range: " + (digits.size() > 40 ? digits.substr(0, 40) + "..." : digits);
          return true;
        }
      }
      // j is one past the number; the outer ++i then lands exactly on it, so a bracket right after
      // the number is still counted.
      i = j - 1;
    }
  }
  return false;
}

// Reads one document. An object is added before its children, which gives the depth-first order
// findBelow() relies on. Code here keeps indexes rather than ObjectDoc references across anything
// that may add objects, since growth of the vector would leave such references dangling.
class DocumentReader {
 public:
  DocumentReader(SceneDocument& doc, SceneErrors& errors, const PrefabSource* prefabs)
      : doc_(doc), errors_(errors), prefabs_(prefabs) {}

  void readObjects(element list, int file, int parent, int depth) {
    simdjson::dom::array array;
    if (list.get_array().get(array)) {
      // The list itself has no place of its own, so this one carries only the file and the parent;
      // error() ignores its index.
      const DocPlace at{file, parent, 0};
      error(at, parent < 0 ? "/objects" : "/children",
            std::string("expected a list of objects, found ") + jsonKindName(list));
      return;
    }
    std::uint32_t i = 0;
    // The index advances for entries that turn out to be invalid too, so pointers match the
    // positions in the file and not those in doc_.objects.
    for (element o : array) readObject(o, DocPlace{file, parent, i++}, parent, depth);
  }

  // A prefab's tree, read once per document; nullptr (with the error
  // reported at `at`) when it cannot be read.
  struct Prefab {
    std::string name;
    int file = -1;
    element root;
  };

 private:
  // An error at `place` (with `suffix` appended to its pointer); a place
  // whose parent is -1 and suffix "/objects" or "/children" names the list.
  void error(const DocPlace& place, std::string_view suffix, std::string message) {
    // A list is named through its owner: with a parent at "/objects/0" the suffix "/children"
    // gives "/objects/0/children", without any entry index. Other suffixes are appended to the
    // entry's own pointer and must already be escaped.
    std::string where;
    if (suffix == "/objects" || suffix == "/children") {
      where =
          place.parent < 0 ? "" : doc_.pointer(doc_.objects[static_cast<std::size_t>(place.parent)].place);
      where += place.parent < 0 ? "/objects" : "/children";
    } else {
      where = doc_.pointer(place);
      where += suffix;
    }
    errors_.add(doc_.fileOf(place), std::move(where), std::move(message));
  }
  void keyError(const DocPlace& place, std::string_view key, std::string message) {
    std::string where = doc_.pointer(place);
    JsonFile::appendPointer(where, key);
    errors_.add(doc_.fileOf(place), std::move(where), std::move(message));
  }

  // On a wrong kind `out` is left as it was, so a bad key in an instance entry keeps the prefab's
  // value.
  bool readString(element v, const DocPlace& at, std::string_view key, std::string& out) {
    std::string_view s;
    if (v.get_string().get(s)) {
      keyError(at, key, std::string("expected a string, found ") + jsonKindName(v));
      return false;
    }
    out.assign(s);
    return true;
  }

  void readBool(element v, const DocPlace& at, std::string_view key, bool& out) {
    if (v.get_bool().get(out))
      keyError(at, key, std::string("expected true or false, found ") + jsonKindName(v));
  }

  void readVec3(element v, const DocPlace& at, std::string_view key, glm::vec3& out) {
    simdjson::dom::array a;
    double xyz[3];
    // The size is tested before the loop writes to xyz, which has room for three. get_double()
    // also takes integers, so [0, 1, 2.5] is accepted. `out` changes only when all three are
    // numbers.
    bool ok = !v.get_array().get(a) && a.size() == 3;
    std::size_t i = 0;
    if (ok)
      for (element e : a) ok = ok && !e.get_double().get(xyz[i++]);
    if (!ok) {
      keyError(at, key, "expected a list of 3 numbers");
      return;
    }
    out = {static_cast<float>(xyz[0]), static_cast<float>(xyz[1]), static_cast<float>(xyz[2])};
  }

  // "Root/Child/..." of an object being read (its parents are in the list).
  std::string pathFor(int parent, std::string_view name) const {
    std::string out = parent < 0 ? std::string() : doc_.path(static_cast<std::size_t>(parent)) + "/";
    out += name;
    return out;
  }

  void readObject(element o, const DocPlace& place, int parent, int depth) {
    simdjson::dom::object object;
    if (o.get_object().get(object)) {
      error(place, "", std::string("expected an object, found ") + jsonKindName(o));
      return;
    }
    element prefab;
    // The presence of "prefab" alone decides how the entry is read, whatever the kind of its
    // value; readInstance() reports a value that is not a string.
    if (!object["prefab"].get(prefab)) {
      readInstance(object, prefab, place, parent, depth);
      return;
    }
    const int index = newObject(place, parent, depth);
    if (index < 0) return;
    readContent(object, index, place);
  }

  // Adds the object entry; -1 (with the error) when it is nested too deep.
  int newObject(const DocPlace& place, int parent, int depth) {
    // Roots have depth 1, so depth 256 is still accepted and 257 is refused. An object this deep
    // has a parent, which is why `parent` can be used as an index in the message.
    if (depth > SceneDocument::kMaxDepth) {
      error(place, "",
            "objects nested deeper than " + std::to_string(SceneDocument::kMaxDepth) + " levels (under '" +
                doc_.path(static_cast<std::size_t>(parent)) + "')");
      return -1;
    }
    // Prefabs that contain several instances of other prefabs multiply, so a few small files can
    // expand to a huge list. The flag limits the report to one per document; later objects are
    // dropped silently, and their children with them, as the callers stop at -1.
    if (doc_.objects.size() >= SceneDocument::kMaxObjects) {
      if (!tooMany_)
        error(place, "", "more than " + std::to_string(SceneDocument::kMaxObjects) + " objects in one scene");
      tooMany_ = true;
      return -1;
    }
    const int index = static_cast<int>(doc_.objects.size());
    ObjectDoc& d = doc_.objects.emplace_back();
    d.parent = parent;
    d.depth = depth;
    d.place = place;
    return index;
  }

  // Name, id, tag, active and transform; true for a key it took.
  bool readHeaderKey(std::string_view key, element v, int index, const DocPlace& at, bool& sawName) {
    // Serves both an object's own keys and those of an instance entry, where each key replaces the
    // prefab's value outright: a prefab position of [1,0,0] and an entry position of [5,0,0] give
    // [5,0,0], not a sum. `at` is where the key is written, which for an entry differs from the
    // object's `place`. The reference holds because nothing here adds objects.
    ObjectDoc& d = doc_.objects[static_cast<std::size_t>(index)];
    if (key == "name") {
      // Set even when the value is not a string, so that a bad name is not also reported as a
      // missing one.
      sawName = true;
      if (readString(v, at, key, d.name)) {
        // These names are reported but kept. A slash would make the object's path read as two
        // levels, and override paths are split at slashes.
        if (d.name.empty()) keyError(at, key, "an object's name must not be empty");
        if (d.name.find('/') != std::string::npos) keyError(at, key, "an object's name must not contain '/'");
      }
    } else if (key == "id") {
      readString(v, at, key, d.id);
    } else if (key == "tag") {
      readString(v, at, key, d.tag);
    } else if (key == "active") {
      readBool(v, at, key, d.active);
    } else if (key == "position") {
      readVec3(v, at, key, d.position);
    } else if (key == "rotation") {
      readVec3(v, at, key, d.rotation);
    } else if (key == "scale") {
      readVec3(v, at, key, d.scale);
    } else {
      return false;
    }
    return true;
  }

  // Components and children are only remembered in the loop and read after it. JSON keys may come
  // in any order, and the name must be known before the children are read, because messages about
  // them may show the object's path.
  void readContent(simdjson::dom::object object, int index, const DocPlace& place) {
    element children;
    element components;
    bool hasChildren = false;
    bool hasComponents = false;
    bool sawName = false;
    for (auto [key, v] : object) {
      if (readHeaderKey(key, v, index, place, sawName)) continue;
      if (key == "components") {
        components = v;
        hasComponents = true;
      } else if (key == "children") {
        children = v;
        hasChildren = true;
      } else if (!isComment(key)) {
        keyError(place, key,
                 "unknown key '" + std::string(key) +
                     "' (an object has name, id, tag, active, position, rotation, scale, components, "
                     "children; or prefab and overrides)");
      }
    }
    if (!sawName) error(place, "", "the object has no name");
    // Components go first: reading children adds objects, while this step only fills the entry
    // that already exists. The depth for the children is then fetched again by index.
    if (hasComponents) readComponents(components, index, place);
    if (hasChildren)
      readObjects(children, place.file, index, doc_.objects[static_cast<std::size_t>(index)].depth + 1);
  }

  void readComponents(element list, int object, const DocPlace& place) {
    simdjson::dom::array array;
    if (list.get_array().get(array)) {
      error(place, "/components", std::string("expected a list of components, found ") + jsonKindName(list));
      return;
    }
    std::vector<ComponentDoc> out;
    out.reserve(array.size());
    std::uint32_t i = 0;
    for (element c : array) {
      // Taken before any `continue`, so a dropped entry still counts: after a bad first entry the
      // next component has index 1 and its pointer ends in "/components/1".
      const std::uint32_t at = i++;
      simdjson::dom::object fieldsOwner;
      if (c.get_object().get(fieldsOwner)) {
        error(place, "/components/" + std::to_string(at),
              std::string("expected a component object, found ") + jsonKindName(c));
        continue;
      }
      ComponentDoc d;
      d.object = object;
      d.index = at;
      bool typed = false;
      bool sawType = false;
      for (auto [key, v] : fieldsOwner) {
        // Builds the pointer suffix of the current key, and is called only when there is an error.
        // The key is copied into the capture because a structured binding cannot be captured by
        // reference in C++17.
        const auto here = [&, key = key] {
          std::string s = "/components/" + std::to_string(at);
          JsonFile::appendPointer(s, key);
          return s;
        };
        if (key == "type") {
          sawType = true;
          if (v.get_string().get(d.type)) {
            error(place, here(), std::string("expected a string, found ") + jsonKindName(v));
          } else {
            typed = true;
          }
        } else if (key == "enabled") {
          if (v.get_bool().get(d.enabled))
            error(place, here(), std::string("expected true or false, found ") + jsonKindName(v));
        } else if (key == "fields") {
          simdjson::dom::object fields;
          if (v.get_object().get(fields)) {
            error(place, here(), std::string("expected an object of fields, found ") + jsonKindName(v));
          } else {
            d.fields.reserve(fields.size());
            // Names and values are views into the parsed tree. A repeated name gives two entries
            // here; it is not rejected.
            for (auto [name, value] : fields)
              if (!isComment(name)) d.fields.push_back({name, value, false, {}, {}});
          }
        } else if (!isComment(key)) {
          error(place, here(),
                "unknown key '" + std::string(key) + "' (a component has type, enabled, fields)");
        }
      }
      // A component without a usable type is dropped, as later steps find it by type. Only a
      // missing key needs an error here, since a wrong kind was reported in the loop.
      if (!typed) {
        if (!sawType) error(place, "/components/" + std::to_string(at), "the component has no type");
        continue;
      }
      out.push_back(std::move(d));
    }
    doc_.objects[static_cast<std::size_t>(object)].components = std::move(out);
  }

  // {"prefab": "Name", "name": ..., transform..., "overrides": {...}}: the
  // prefab's object in place of this entry, its header keys replaced by the
  // entry's, then the overrides applied to the expanded tree.
  void readInstance(simdjson::dom::object entry, element prefabName, const DocPlace& at, int parent,
                    int depth) {
    std::string_view name;
    if (prefabName.get_string().get(name) || !isPrefabName(name)) {
      keyError(at, "prefab",
               "expected a prefab name (a file of the prefabs folder or of one folder in it, without .json)");
      return;
    }
    // The names being expanded plus this one, for the cycle message: "A -> B -> A" when B contains
    // an instance of A.
    const std::string chainText = [&] {
      std::string s;
      for (const std::string& n : chain_) s += n + " -> ";
      return s + std::string(name);
    }();
    // Checked before loading. The cached tree of a prefab that contains itself would otherwise be
    // expanded again and again until the depth limit.
    if (std::find(chain_.begin(), chain_.end(), name) != chain_.end()) {
      keyError(at, "prefab", "prefab cycle: " + chainText);
      return;
    }
    const Prefab* prefab = loadPrefab(name, at);
    if (!prefab) return;

    // The prefab's own object, read as if written here.
    simdjson::dom::array objects;
    simdjson::dom::object root;
    element rootElement;
    if (prefab->root["objects"].get_array().get(objects) || objects.size() != 1 ||
        objects.at(0).get(rootElement) || rootElement.get_object().get(root)) {
      errors_.add(doc_.files[static_cast<std::size_t>(prefab->file)], {},
                  "a prefab is {\"objects\": [one object]}");
      return;
    }
    // The expanded root will take this index, because an object is added before its children. If
    // the size has not changed after readObject(), nothing was added and there is no object to
    // apply the entry to.
    const std::size_t first = doc_.objects.size();
    // Pushed around this one expansion only, so two instances of the same prefab side by side are
    // not a cycle.
    chain_.emplace_back(name);
    // The place restarts at the prefab's file with no parent, so errors inside it read
    // "/objects/0..." in that file, while `parent` and `depth` attach the tree where the entry
    // stands.
    readObject(rootElement, DocPlace{prefab->file, -1, 0}, parent, depth);
    chain_.pop_back();
    if (doc_.objects.size() == first) return;  // the prefab's object had errors of its own
    const int index = static_cast<int>(first);
    ObjectDoc& d = doc_.objects[first];
    // When the prefab's own object is an instance of another prefab, the inner call has already
    // set this; the outer entry replaces it. Header keys and overrides follow the same order, so
    // the outermost entry wins.
    d.instance = at;
    d.isInstance = true;

    bool sawName = false;
    element overrides;
    bool hasOverrides = false;
    // Runs after the expansion, since the keys replace values that readObject() filled in. Without
    // a "name" the prefab's name stays, so sawName is not tested here.
    for (auto [key, v] : entry) {
      if (key == "prefab") continue;
      if (readHeaderKey(key, v, index, at, sawName)) continue;
      if (key == "overrides") {
        overrides = v;
        hasOverrides = true;
      } else if (!isComment(key)) {
        keyError(at, key,
                 "unknown key '" + std::string(key) +
                     "' (a prefab instance has prefab, name, id, tag, active, position, rotation, scale, "
                     "overrides)");
      }
    }
    // Left until all header keys are read, so that messages showing a path use the instance's new
    // name.
    if (hasOverrides) applyOverrides(overrides, index, at);
  }

  // Returns a pointer into prefabCache_ that the caller keeps using while nested prefabs are
  // loaded. A failed load is not cached, so another instance of the same name tries again and
  // reports again.
  const Prefab* loadPrefab(std::string_view name, const DocPlace& at) {
    for (const Prefab& p : prefabCache_)
      if (p.name == name) return &p;
    if (!prefabs_) {
      keyError(at, "prefab", "prefabs are not available here");
      return nullptr;
    }
    const std::filesystem::path file = prefabs_->dir / (std::string(name) + ".json");
    const auto text = JsonFile::readText(file, errors_);
    if (!text) return nullptr;
    // The document owns the tree because fields and overrides keep views into it. The text may go
    // when this function returns, as simdjson stores strings and numbers in the tree.
    simdjson::dom::document& tree = doc_.addTree();
    element root;
    if (!parseJsonTree(*text, file.string(), tree, root, errors_)) return nullptr;
    // Added only after a successful parse; the index of this entry becomes the file number in the
    // places of the prefab's objects.
    doc_.files.push_back(file.string());
    Prefab& p = prefabCache_.emplace_back();
    p.name = std::string(name);
    p.file = static_cast<int>(doc_.files.size() - 1);
    p.root = root;
    return &p;
  }

  // "Child/Sub:Type.field": a field of the first component of that type on
  // the object at that path under the instance ("" for the instance itself).
  void applyOverrides(element list, int instance, const DocPlace& at) {
    simdjson::dom::object overrides;
    if (list.get_object().get(overrides)) {
      keyError(at, "overrides", std::string("expected an object of overrides, found ") + jsonKindName(list));
      return;
    }
    for (auto [key, value] : overrides) {
      if (isComment(key)) continue;
      const auto fail = [&, key = key](const std::string& message) {
        std::string where = doc_.pointer(at) + "/overrides";
        JsonFile::appendPointer(where, key);
        errors_.add(doc_.fileOf(at), std::move(where), message);
      };
      // The last colon and the first dot after it split the key, so object names may contain both.
      // In "Continuar:Button.interactable" the colon is at 9 and the dot at 16, which gives path
      // "Continuar", type "Button" and field "interactable". An empty type or field is refused; an
      // empty path is allowed.
      const std::size_t colon = key.rfind(':');
      const std::size_t dot = key.find('.', colon == std::string_view::npos ? 0 : colon);
      if (colon == std::string_view::npos || dot == std::string_view::npos || dot == colon + 1 ||
          dot + 1 == key.size()) {
        fail("an override is \"path:Type.field\" (path relative to the instance, empty for the instance)");
        continue;
      }
      const std::string_view path = key.substr(0, colon);
      const std::string_view type = key.substr(colon + 1, dot - colon - 1);
      const std::string_view field = key.substr(dot + 1);
      // Names are matched as they stand after expansion: a nested instance that was renamed inside
      // the prefab is found by its new name.
      const int target = findBelow(instance, path);
      if (target < 0) {
        fail("no object '" + std::string(path) + "' in the prefab instance");
        continue;
      }
      auto& components = doc_.objects[static_cast<std::size_t>(target)].components;
      auto c = std::find_if(components.begin(), components.end(),
                            [&](const ComponentDoc& d) { return d.type == type; });
      if (c == components.end()) {
        fail("object '" + doc_.path(static_cast<std::size_t>(target)) + "' has no " + std::string(type));
        continue;
      }
      // Carries the entry's place and the override's key, so an error about this value points to
      // the override and not to the prefab's file.
      const FieldDoc replacement{field, value, true, at, key};
      // An existing field is replaced where it stands, which keeps the field order; one the prefab
      // does not list is appended. Whether the type has such a field is not checked here.
      auto f = std::find_if(c->fields.begin(), c->fields.end(),
                            [&](const FieldDoc& d) { return d.name == field; });
      if (f == c->fields.end()) {
        c->fields.push_back(replacement);
      } else {
        *f = replacement;
      }
    }
  }

  // The object at `path` ("A/B") below `root`, -1 when there is none.
  int findBelow(int root, std::string_view path) const {
    // Walks down one name per round. An empty path returns `root` itself, and of siblings with the
    // same name the first is taken.
    int current = root;
    while (!path.empty()) {
      const std::size_t slash = path.find('/');
      const std::string_view name = path.substr(0, slash);
      int found = -1;
      // A subtree is one contiguous run after its root. With A, A/B, A/B/C, A/D and E in the list,
      // a search for "D" below A passes B and C, whose name or parent differs, and finds D; a
      // search for "X" ends at E, whose depth is not greater than A's.
      for (std::size_t i = static_cast<std::size_t>(current) + 1; i < doc_.objects.size(); ++i) {
        const ObjectDoc& o = doc_.objects[i];
        if (o.depth <= doc_.objects[static_cast<std::size_t>(current)].depth) break;  // left the subtree
        if (o.parent == current && o.name == name) {
          found = static_cast<int>(i);
          break;
        }
      }
      if (found < 0) return -1;
      current = found;
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return current;
  }

  SceneDocument& doc_;
  SceneErrors& errors_;
  const PrefabSource* prefabs_;
  std::vector<std::string> chain_;  // prefabs being expanded, outermost first
  std::deque<Prefab> prefabCache_;  // stable addresses while nested loads add more
  bool tooMany_ = false;
};

}  // namespace

// The first match when a name is repeated, the same entry that applyOverrides() replaces. The
// pointer is valid until `fields` changes.
const FieldDoc* ComponentDoc::field(std::string_view name) const {
  for (const FieldDoc& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

SceneDocument::SceneDocument() = default;
// Moving passes on the tree pointers without moving the trees, so the elements and string views
// held in `objects` remain valid in the new document.
SceneDocument::SceneDocument(SceneDocument&&) noexcept = default;
SceneDocument& SceneDocument::operator=(SceneDocument&&) noexcept = default;
SceneDocument::~SceneDocument() = default;

// Each tree has its own allocation, so the returned reference and the elements pointing into
// earlier trees survive when the vector grows.
simdjson::dom::document& SceneDocument::addTree() {
  return *trees_.emplace_back(std::make_unique<simdjson::dom::document>());
}

const char* jsonKindName(const element& value) {
  switch (value.type()) {
    case element_type::NULL_VALUE:
      return "null";
    case element_type::OBJECT:
      return "an object";
    case element_type::ARRAY:
      return "a list";
    case element_type::STRING:
      return "a string";
    case element_type::BOOL:
      return "a bool";
    // The split follows how the number is written: 3 is "an integer", 3.0 is "a number".
    case element_type::INT64:
    case element_type::UINT64:
      return "an integer";
    case element_type::DOUBLE:
      return "a number";
  }
  return "a value";
}

// On success `root` points into `tree`, so the caller must keep the tree alive and in place. On
// failure an error has been added and `root` must not be used.
bool parseJsonTree(std::string_view text, const std::string& file, simdjson::dom::document& tree,
                   element& root, SceneErrors& errors) {
  simdjson::dom::parser parser;
  const simdjson::error_code error = parser.parse_into_document(tree, text.data(), text.size()).get(root);
  if (!error) return true;
  // The full syntax check names the line and column of most faults; what it
  // accepts is a limit of the fast parser (depth, integer width).
  if (!JsonFile::checkSyntax(text, file, errors)) return false;
  std::size_t offset = 0;
  std::string reason;
  // Reached only for text that is valid JSON but was refused by simdjson. When neither limit is
  // found, the parser's own message is given without a line.
  if (locateLimit(text, simdjson::DEFAULT_MAX_DEPTH, offset, reason)) {
    const auto [line, column] = JsonFile::lineColumn(text, offset);
    errors.addAt(file, line, column, "malformed JSON: " + reason);
  } else {
    errors.add(file, {}, std::string("malformed JSON: ") + simdjson::error_message(error));
  }
  return false;
}

std::optional<SceneDocument> SceneDocument::parse(std::string_view text, std::string fileName,
                                                  SceneErrors& errors, const PrefabSource* prefabs) {
  SceneDocument doc;
  doc.file = std::move(fileName);
  // Must come before any object is read: file 0 in a place means this entry, and prefabs are
  // appended after it.
  doc.files.push_back(doc.file);
  element root;
  if (!parseJsonTree(text, doc.file, doc.addTree(), root, errors)) return std::nullopt;
  simdjson::dom::object top;
  if (root.get_object().get(top)) {
    errors.add(doc.file, {},
               std::string("expected an object with a list of objects, found ") + jsonKindName(root));
    return std::nullopt;
  }
  element objects;
  bool found = false;
  // Unknown keys are reported without stopping, so the objects are still read and their errors
  // appear in the same run.
  for (auto [key, v] : top) {
    if (key == "objects") {
      objects = v;
      found = true;
    } else if (!isComment(key)) {
      errors.add(doc.file, JsonFile::pointer("", key),
                 "unknown key '" + std::string(key) + "' (a scene has objects)");
    }
  }
  if (!found) {
    errors.add(doc.file, {}, "the scene has no \"objects\" list");
    return std::nullopt;
  }
  DocumentReader reader(doc, errors, prefabs);
  // An "objects" value that is not a list is reported in here, and the document is then returned
  // with no objects.
  reader.readObjects(objects, 0, -1, 1);
  return doc;
}

std::optional<SceneDocument> SceneDocument::readFile(const std::filesystem::path& path, SceneErrors& errors,
                                                     const PrefabSource* prefabs) {
  auto text = JsonFile::readText(path, errors);
  if (!text) return std::nullopt;
  return parse(*text, path.string(), errors, prefabs);
}

// Recurses up to the root, so the names are joined from the top down: "Canvas" and its child
// "Money" give "Canvas/Money".
std::string SceneDocument::path(std::size_t index) const {
  const ObjectDoc& o = objects[index];
  return o.parent < 0 ? o.name : path(static_cast<std::size_t>(o.parent)) + "/" + o.name;
}

// Climbs by the parents' `place`, not by their position in the tree. The root of a prefab has no
// parent in its place, so the climb stops there: its third child gives "/objects/0/children/2" in
// the prefab's file. The result is therefore meaningful only together with fileOf() for the same
// place.
std::string SceneDocument::pointer(const DocPlace& place) const {
  std::string out;
  if (place.parent >= 0) {
    out = pointer(objects[static_cast<std::size_t>(place.parent)].place);
    out += "/children/";
  } else {
    out = "/objects/";
  }
  out += std::to_string(place.index);
  return out;
}

std::string SceneDocument::componentPointer(const ComponentDoc& c) const {
  return objectPointer(static_cast<std::size_t>(c.object)) + "/components/" + std::to_string(c.index);
}

// An override is named in the entry that wrote it. Its key is one escaped token, so "A/B:Button.x"
// ends the pointer as "/overrides/A~1B:Button.x".
std::string SceneDocument::fieldPointer(const ComponentDoc& c, const FieldDoc& f) const {
  std::string out;
  if (f.isOverride) {
    out = pointer(f.overrideAt) + "/overrides";
    JsonFile::appendPointer(out, f.overrideKey);
  } else {
    out = componentPointer(c) + "/fields";
    JsonFile::appendPointer(out, f.name);
  }
  return out;
}

// Makes the same choice as fieldPointer(), so that the file and the pointer in a message belong
// together.
const std::string& SceneDocument::fileOf(const ComponentDoc& c, const FieldDoc& f) const {
  if (f.isOverride) return fileOf(f.overrideAt);
  return fileOf(objects[static_cast<std::size_t>(c.object)].place);
}

}  // namespace boleia
