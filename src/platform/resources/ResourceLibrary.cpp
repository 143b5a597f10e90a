/*
 * Creates the engine's library on first request and stocks it with the built-in meshes, materials
 * and textures.
 */
#include "platform/resources/ResourceLibrary.hpp"

#include "platform/core/Engine.hpp"
#include "platform/render/Primitives.hpp"

namespace boleia {

ResourceLibrary& ResourceLibrary::of(Engine& engine) {
  if (auto* library = engine.services().get<ResourceLibrary>()) return *library;
  auto& library = engine.services().provide(std::make_shared<ResourceLibrary>());
  addPrimitiveResources(library);
  return library;
}

// The built-in resources go too, and of() does not add them again, since the library itself still
// exists. Resources held elsewhere stay alive.
void ResourceLibrary::clear() {
  textures_.clear();
  meshes_.clear();
  materials_.clear();
  clips_.clear();
}

}  // namespace boleia
