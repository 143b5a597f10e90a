/*
 * Resolves slash-separated object paths against a scene's roots.
 */
#include "platform/core/Scene.hpp"

#include "platform/core/GameObject.hpp"

namespace boleia {

Scene::~Scene() = default;

GameObject* Scene::find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& r : roots_) {
    if (r->name() != head) continue;
    if (slash == std::string_view::npos) return r.get();
    // A miss below one root falls through to the next, since root names may repeat.
    if (GameObject* o = r->find(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

}  // namespace boleia
