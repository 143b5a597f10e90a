/*
 * Creates an engine's resource library on first request, runs the registered starters on it, and
 * empties it wholly or by unused meshes.
 */
#include "platform/resources/ResourceLibrary.hpp"

#include "platform/core/Engine.hpp"

namespace boleia {

ResourceLibrary& ResourceLibrary::of(Engine& engine) {
  if (auto* library = engine.services().get<ResourceLibrary>()) return *library;
  // Provided before the starters run, so a starter that calls of() finds this library.
  auto& library = engine.services().provide(std::make_shared<ResourceLibrary>());
  for (Starter starter : starters()) starter(library);
  return library;
}

bool ResourceLibrary::addStarter(Starter starter) {
  starters().push_back(starter);
  return true;
}

// A function-local static exists by its first use, so static initialisers in other sources can
// register in whatever order they run.
std::vector<ResourceLibrary::Starter>& ResourceLibrary::starters() {
  static std::vector<Starter> list;
  return list;
}

void ResourceLibrary::clear() {
  textures_.clear();
  meshes_.clear();
  materials_.clear();
  clips_.clear();
}

std::size_t ResourceLibrary::dropUnusedMeshes(std::string_view prefix) {
  std::size_t dropped = 0;
  for (auto it = meshes_.lower_bound(prefix); it != meshes_.end() && it->first.starts_with(prefix);) {
    // A count of 1 is the shelf's own pointer.
    if (it->second.use_count() == 1) {
      it = meshes_.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  return dropped;
}

}  // namespace boleia
