#pragma once
// The second loading step: checks a scene document against the registered
// component types (unknown types and fields) and its own ids (duplicates),
// and builds the index that references resolve through: "#id" or an
// absolute path "Root/Child" within the scene.

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/scene/SceneDocument.hpp"
#include "platform/scene/SceneError.hpp"

namespace boleia {

class SceneCheck {
 public:
  static constexpr int kNone = -1;
  static constexpr int kAmbiguous = -2;  // several objects share the path

  static SceneCheck run(const SceneDocument& doc, SceneErrors& errors);

  // Index of the object in the document, kNone or kAmbiguous.
  int byId(std::string_view id) const;
  int byPath(std::string_view path) const;
  // "#id" or "Root/Child" -> index; otherwise kNone or kAmbiguous with the
  // reason in `why` ("dangling reference 'Canvas/Mony'").
  int resolve(std::string_view ref, std::string& why) const;

  // The registered type name closest to an unknown one, or empty.
  static std::string closestTypeName(std::string_view unknown);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using Index = std::unordered_map<std::string, int, Hash, std::equal_to<>>;
  Index ids_;
  Index paths_;
};

}  // namespace boleia
