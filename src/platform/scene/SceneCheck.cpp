/*
 * Walks the document's objects once, filling the id and path tables while checking component types
 * and field names against the registry. Faults are added to the errors and the walk goes on, so
 * the returned index covers the whole document even when the check failed. resolve() then looks
 * references up in those tables and words the reason for a failure.
 */
#include "platform/scene/SceneCheck.hpp"

#include <algorithm>
#include <vector>

#include "platform/core/Reflection.hpp"
#include "platform/scene/JsonFile.hpp"

namespace boleia {

namespace {

// UTF-8 text as code points, so that a missing accent counts as one edit.
std::u32string codePoints(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow, and the shifted mask strips its length bits. "é"
    // is C3 A9: C3 leaves 3, and 3 shifted by 6 with 29 added gives E9. A sequence cut off by the
    // end of the text yields what was read.
    const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    std::size_t j = i + 1;
    for (; j < s.size() && j <= i + static_cast<std::size_t>(extra); ++j)
      cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    out.push_back(cp);
    i = j;
  }
  return out;
}

// Levenshtein distance held in a single row: after step i, row[j] is the cost of turning the first
// i characters of a into the first j of b.
std::size_t editDistance(const std::u32string& a, const std::u32string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Kept before it is overwritten, as the next column needs the previous row's value as its
      // diagonal.
      const std::size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string SceneCheck::closestTypeName(std::string_view unknown) {
  const std::u32string u = codePoints(unknown);
  std::string best;
  // Allows two edits, or a quarter of the length for longer names: 2 for 11 characters, 4 for 16.
  // The added one makes the strict comparison below accept the limit itself; on a tie the first
  // type found stays.
  std::size_t bestDistance = std::max<std::size_t>(2, u.size() / 4) + 1;
  for (const ComponentType* t : TypeRegistry::instance().all()) {
    const std::size_t d = editDistance(u, codePoints(t->name));
    if (d < bestDistance) {
      bestDistance = d;
      best = t->name;
    }
  }
  return best;
}

SceneCheck SceneCheck::run(const SceneDocument& doc, SceneErrors& errors) {
  SceneCheck check;
  const auto& objects = doc.objects;
  std::vector<std::string> paths(objects.size());
  check.ids_.reserve(objects.size());
  check.paths_.reserve(objects.size());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const ObjectDoc& o = objects[i];
    const int index = static_cast<int>(i);
    // Relies on a parent coming before its children in the document, since its path must already
    // be built.
    paths[i] = o.parent < 0 ? o.name : paths[static_cast<std::size_t>(o.parent)] + "/" + o.name;
    // Sharing a path is not an error in itself; only a reference to it fails. Later objects with
    // the same path leave the mark in place.
    if (auto [it, inserted] = check.paths_.try_emplace(paths[i], index); !inserted) it->second = kAmbiguous;
    if (!o.id.empty()) {
      auto [it, inserted] = check.ids_.try_emplace(o.id, index);
      // The first object keeps the id, so references go on resolving to it after the error.
      if (!inserted) {
        const DocPlace& at = o.isInstance ? o.instance : o.place;
        const ObjectDoc& first = objects[static_cast<std::size_t>(it->second)];
        const DocPlace& firstAt = first.isInstance ? first.instance : first.place;
        std::string firstText = doc.pointer(firstAt);
        // The file is named only when the two uses are in different files.
        if (firstAt.file != at.file) firstText = doc.fileOf(firstAt) + " " + firstText;
        errors.add(doc.fileOf(at), doc.pointer(at) + "/id",
                   "duplicate id '" + o.id + "' (first used at " + firstText + ")");
      }
    }

    for (const ComponentDoc& c : o.components) {
      const ComponentType* type = TypeRegistry::instance().find(c.type);
      if (!type) {
        std::string message = "unknown component type '" + std::string(c.type) + "'";
        if (std::string near = closestTypeName(c.type); !near.empty())
          message += " (did you mean '" + near + "'?)";
        errors.add(doc.fileOf(o.place), doc.componentPointer(c) + "/type", std::move(message));
        // Without a type there is nothing to check the fields against.
        continue;
      }
      for (const FieldDoc& f : c.fields) {
        if (type->field(f.name)) continue;
        errors.add(doc.fileOf(c, f), doc.fieldPointer(c, f),
                   "unknown field '" + std::string(f.name) + "' of " + std::string(c.type));
      }
    }
  }
  return check;
}

int SceneCheck::byId(std::string_view id) const {
  // The transparent hash and comparison let a string_view be looked up without building a string.
  auto it = ids_.find(id);
  return it == ids_.end() ? kNone : it->second;
}

int SceneCheck::byPath(std::string_view path) const {
  auto it = paths_.find(path);
  return it == paths_.end() ? kNone : it->second;
}

int SceneCheck::resolve(std::string_view ref, std::string& why) const {
  // The first character alone decides, so a root object whose name starts with '#' can't be
  // reached by path. An empty reference is looked up as a path.
  const bool isId = !ref.empty() && ref.front() == '#';
  const int index = isId ? byId(ref.substr(1)) : byPath(ref);
  if (index == kNone) {
    why = "dangling reference '" + std::string(ref) + "'" + (isId ? " (no object has this id)" : "");
  } else if (index == kAmbiguous) {
    why = "ambiguous reference '" + std::string(ref) + "': several objects have this path; give one an id";
  }
  return index;
}

}  // namespace boleia
