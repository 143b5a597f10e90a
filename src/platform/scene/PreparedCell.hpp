#pragma once
// A piece of a scene read, parsed and checked (by the cell loader's worker),
// ready to be built. Private to platform/scene: it holds the parsed JSON.

#include <string>

#include "platform/scene/SceneCheck.hpp"
#include "platform/scene/SceneDocument.hpp"
#include "platform/scene/SceneError.hpp"

namespace boleia {

struct PreparedCell {
  std::string name;
  SceneDocument doc;
  SceneCheck index;
  SceneErrors errors;  // read and check errors; none when `ok`
  bool ok = false;

  // Reads `<folder>/<name>.json` with its prefabs from `folder`.
  static PreparedCell read(const std::filesystem::path& folder, std::string_view name);
};

}  // namespace boleia
