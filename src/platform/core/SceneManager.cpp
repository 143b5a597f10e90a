/*
 * Keeps the loaded scenes in a list ordered oldest to newest, with the survivors' scene held
 * apart, and does the loading and searching over them. A load request is only stored; performing
 * it later hands it to load(), which builds the new scene beside the old ones and swaps them only
 * if the build worked. Searches walk the list backwards and end with the survivors, so the newest
 * scene's objects win.
 */
#include "platform/core/SceneManager.hpp"

#include "platform/core/ScenePreparer.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/FreeMemory.hpp"

namespace boleia {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), survivors_(std::make_unique<Scene>("DontDestroyOnLoad", -1, true)) {
  survivors_->running_ = true;
}

SceneManager::~SceneManager() = default;

Scene& SceneManager::createScene(std::string name, int buildIndex) {
  // Scenes already loaded stay, unlike in load(). The returned reference survives growth of the
  // list, since each scene is held by pointer, but not the next load() or unloadAll().
  scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
  scenes_.back()->running_ = true;
  return *scenes_.back();
}

void SceneManager::requestLoad(std::string_view name, std::function<void()> onLoad) {
  // A second request before the load is performed replaces the first, callback included. The name
  // is copied because the view may not live that long.
  pendingLoad_ = std::string(name);
  pendingOnLoad_ = std::move(onLoad);
}

void SceneManager::cancelPendingLoad() {
  pendingLoad_.reset();
  pendingOnLoad_ = nullptr;
}

void SceneManager::performPendingLoad() {
  if (!pendingLoad_) return;
  const std::string name = std::move(*pendingLoad_);
  const std::function<void()> onLoad = std::move(pendingOnLoad_);
  // Moving the name out leaves the optional engaged, so it must be reset here. Doing it before
  // load() also keeps a new request made by onLoad or an awakening object from being wiped.
  cancelPendingLoad();
  load(name, onLoad);
}

bool SceneManager::load(std::string_view name, const std::function<void()>& onLoad) {
  const int buildIndex = source_ ? source_->buildIndex(name) : -1;
  if (!source_ || buildIndex < 0) {
    engine_.log().error("scene '{}' is not in the build", name);
    return false;
  }
  auto scene = std::make_unique<Scene>(std::string(name), buildIndex);
  if (!source_->populate(name, engine_, *scene)) {
    engine_.log().error("scene '{}' could not be loaded; the current scene stays", name);
    // The partly built scene never entered scenes_, so it is unloaded here on its own.
    engine_.unloadScene(*scene);
    return false;
  }
  // Single-scene load: every loaded scene goes, survivors stay.
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) engine_.unloadScene(**it);
  scenes_.clear();
  scenes_.push_back(std::move(scene));
  // From here activeScene() is the new scene, so onLoad already sees it, though it is not running
  // yet.
  Scene& s = *scenes_.back();
  if (onLoad) onLoad();
  s.running_ = true;
  // Over a copy: an at-creation hook may move a root to the survivors
  // (DataGame does), which would make an index loop skip the next root.
  std::vector<ObjectRef<>> roots;
  roots.reserve(s.roots_.size());
  for (const auto& root : s.roots_) roots.emplace_back(root.get());
  // The references are weak: a root destroyed by an earlier root's hook reads as null and is
  // skipped.
  for (const auto& root : roots)
    if (GameObject* o = root.get()) o->refreshHierarchy();
  if (ScenePreparer* preparer = engine_.services().get<ScenePreparer>()) preparer->prepareScene();
  engine_.log().info("scene '{}' loaded (build index {})", name, buildIndex);
  giveBackFreeMemory();  // the scene's document and the scene unloaded are gone
  return true;
}

void SceneManager::unloadAll() {
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) engine_.unloadScene(**it);
  scenes_.clear();
  engine_.unloadScene(*survivors_);
  survivors_->running_ = true;
}

void SceneManager::dontDestroyOnLoad(GameObject& object) {
  // Survival is per tree: passing a child moves its root and everything under it.
  GameObject& root = *object.root();
  Scene* from = root.scene_;
  if (!from || from == survivors_.get()) return;
  auto it =
      std::find_if(from->roots_.begin(), from->roots_.end(), [&](const auto& p) { return p.get() == &root; });
  if (it == from->roots_.end()) return;
  survivors_->roots_.push_back(std::move(*it));
  // The move left a null pointer in this slot; erasing it keeps the root searches from
  // dereferencing null.
  from->roots_.erase(it);
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Each object stores its own scene pointer, so every descendant has to be updated too.
    o->scene_ = survivors_.get();
    for (auto& c : o->children_) stack.push_back(c.get());
  }
}

// ---- search --------------------------------------------------------------------

namespace {
void collectTag(GameObject& o, std::string_view tag, std::vector<GameObject*>& out) {
  // An inactive object hides its whole subtree from the tag search.
  if (!o.activeInHierarchy()) return;
  if (o.tag() == tag) out.push_back(&o);
  for (std::size_t i = 0; i < o.childCount(); ++i) collectTag(*o.child(i), tag, out);
}
void visitAll(GameObject& o, const std::function<void(GameObject&)>& fn) {
  fn(o);
  for (std::size_t i = 0; i < o.childCount(); ++i) visitAll(*o.child(i), fn);
}
}  // namespace

// With scenes A then B loaded and a match in each, `out` holds B's, A's, then the survivors'.
void SceneManager::findObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  out.clear();
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
    for (std::size_t i = 0; i < (*it)->rootCount(); ++i) collectTag(*(*it)->root(i), tag, out);
  for (std::size_t i = 0; i < survivors_->rootCount(); ++i) collectTag(*survivors_->root(i), tag, out);
}

GameObject* SceneManager::findWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  findObjectsWithTag(tag, out);
  return out.empty() ? nullptr : out.front();
}

GameObject* SceneManager::findObject(std::string_view path) const {
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
    if (GameObject* o = (*it)->find(path)) return o;
  return survivors_->find(path);
}

void SceneManager::forEachObject(const std::function<void(GameObject&)>& fn) const {
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
    for (std::size_t i = 0; i < (*it)->rootCount(); ++i) visitAll(*(*it)->root(i), fn);
  for (std::size_t i = 0; i < survivors_->rootCount(); ++i) visitAll(*survivors_->root(i), fn);
}

}  // namespace boleia
