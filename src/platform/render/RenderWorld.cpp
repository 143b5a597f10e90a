/*
 * Finds the engine's RenderWorld among its services, or provides an empty one, so whichever
 * component joins first brings it into being.
 */
#include "platform/render/RenderWorld.hpp"

#include <memory>

#include "platform/core/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace boleia {

RenderWorld& RenderWorld::of(Engine& engine) {
  if (auto* world = engine.services().get<RenderWorld>()) return *world;
  return engine.services().provide(std::make_shared<RenderWorld>());
}

}  // namespace boleia
