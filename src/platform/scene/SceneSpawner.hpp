#pragma once
// The third loading step: builds a checked document's objects into a scene
// that is not running yet. Objects first (parents before children), then
// every component, then every field, so that a field may name any object or
// component of the scene. No hook runs here: the scene is not running.

#include "platform/scene/SceneCheck.hpp"
#include "platform/scene/SceneDocument.hpp"
#include "platform/scene/SceneError.hpp"

namespace boleia {

class Engine;
class Scene;

class SceneSpawner {
 public:
  // Unknown types and fields (already reported by the check) are left out.
  // Returns true when it added no error.
  static bool spawn(const SceneDocument& doc, const SceneCheck& index, Engine& engine, Scene& scene,
                    SceneErrors& errors);
};

}  // namespace boleia
