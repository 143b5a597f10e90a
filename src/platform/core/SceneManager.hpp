#pragma once
// The loaded scenes, the scene of the objects that survive scene loads, the
// scene source that builds them, loading, and the searches over them. The
// engine owns one (Engine::sceneManager()) and forwards its older scene and
// search calls here; the objects' lifecycle (hooks, destroys) stays with the
// engine.
//
// Tag search order: objects of the most recently loaded scene first (depth
// first, in creation order), then older loaded scenes, then the objects that
// survive scene loads last.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneSource.hpp"

namespace boleia {

class Engine;

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  void setSource(std::unique_ptr<SceneSource> source) { source_ = std::move(source); }
  SceneSource* source() const { return source_.get(); }

  // The most recently loaded scene.
  Scene* activeScene() const { return scenes_.empty() ? nullptr : scenes_.back().get(); }
  int activeBuildIndex() const { return scenes_.empty() ? -1 : scenes_.back()->buildIndex(); }
  std::size_t sceneCount() const { return scenes_.size(); }
  Scene& loadedScene(std::size_t i) { return *scenes_.at(i); }
  Scene& survivorScene() { return *survivors_; }
  // An empty scene that is running at once and becomes the active scene.
  Scene& createScene(std::string name, int buildIndex = -1);

  // Loads `name` in place of the loaded scenes at the end of this frame.
  // `onLoad` runs only if the load goes ahead: once the new scene is built,
  // after the old scenes are gone and before the new scene's objects awake.
  void requestLoad(std::string_view name, std::function<void()> onLoad = {});
  bool loadPending() const { return pendingLoad_.has_value(); }
  // Drops a requested load.
  void cancelPendingLoad();
  // The requested load, if any (the engine calls this at the end of a frame).
  void performPendingLoad();
  // Builds `name` and, if that worked, unloads every loaded scene (the
  // survivors stay) and starts the new one. False (logged) when the scene is
  // not in the build or could not be built; the current scenes stay then.
  bool load(std::string_view name, const std::function<void()>& onLoad = {});
  // Every loaded scene, then the survivors (engine shutdown).
  void unloadAll();

  // The object's root moves to the survivors' scene.
  void dontDestroyOnLoad(GameObject& object);

  void findObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  GameObject* findWithTag(std::string_view tag) const;
  // "Root/Child" in the loaded scenes (newest first), then the survivors.
  // Inactive objects are found too.
  GameObject* findObject(std::string_view path) const;
  // The first component of type T on an active object, in tag-search order.
  template <class T>
  T* findComponent() const;
  // Every object, active or not, in tag-search order.
  void forEachObject(const std::function<void(GameObject&)>& fn) const;

 private:
  Engine& engine_;
  std::unique_ptr<SceneSource> source_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> survivors_;
  std::optional<std::string> pendingLoad_;
  std::function<void()> pendingOnLoad_;
};

namespace detail {
template <class T>
T* findInTree(GameObject& o) {
  if (!o.activeInHierarchy()) return nullptr;
  if (T* t = o.getComponent<T>()) return t;
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (T* t = findInTree<T>(*o.child(i))) return t;
  return nullptr;
}
}  // namespace detail

template <class T>
T* SceneManager::findComponent() const {
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
    for (std::size_t i = 0; i < (*it)->rootCount(); ++i)
      if (T* t = detail::findInTree<T>(*(*it)->root(i))) return t;
  for (std::size_t i = 0; i < survivors_->rootCount(); ++i)
    if (T* t = detail::findInTree<T>(*survivors_->root(i))) return t;
  return nullptr;
}

}  // namespace boleia
