#pragma once
// The third loading step: builds a checked document's objects into a scene
// that is not running yet. Objects first (parents before children), then
// every component, then every field, so that a field may name any object or
// component of the scene. No hook runs here: the scene is not running.

#include "platform/scene/SceneCheck.hpp"
#include "platform/scene/SceneDocument.hpp"
#include "platform/scene/SceneError.hpp"

namespace boleia {

class Component;
class Engine;
class Scene;

class SceneSpawner {
 public:
  // Unknown types and fields (already reported by the check) are left out.
  // Returns true when it added no error.
  // Then, when every field was read, runs the checks of each component's
  // type (TypeBuilder::check) and warns of setting defaults the build
  // settings do not give.
  static bool spawn(const SceneDocument& doc, const SceneCheck& index, Engine& engine, Scene& scene,
                    SceneErrors& errors);
  static void runChecks(const SceneDocument& doc, const ComponentDoc& c, const Component& component,
                        Engine& engine, SceneErrors& errors);
};

}  // namespace boleia
