#include "platform/core/Engine.hpp"

#include <algorithm>

#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"

namespace boleia {

namespace {
constexpr int kMaxPhysicsStepsPerFrame = 8;
}

Engine::Engine() : survivors_(std::make_unique<Scene>("DontDestroyOnLoad", -1, true)) {
  survivors_->running_ = true;
  sequences_.setClock(&time_.time_, &time_.frameCount_);
  sequences_.setErrorHandler(
      [this](Component& c, std::exception_ptr e) { reportHookError(c, "sequence", e); });
}

Engine::~Engine() {
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) unloadScene(**it);
  scenes_.clear();
  unloadScene(*survivors_);
  sequences_.stopEverything();
}

void Engine::setPreferences(std::unique_ptr<Preferences> prefs) {
  prefs_ = std::move(prefs);
}

Preferences& Engine::prefs() {
  if (!prefs_) throw std::logic_error("the preferences store is not set up");
  return *prefs_;
}

namespace {
std::string describe(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "unknown error";
}
}  // namespace

void Engine::reportHookError(const Component& component, std::string_view hook, std::exception_ptr error) {
  ++hookErrors_;
  log_.error("{} ({}) {}: {}", component.gameObject().path(), component.typeName(), hook, describe(error));
}

void Engine::reportError(std::string_view where, std::exception_ptr error) {
  ++hookErrors_;
  log_.error("{}: {}", where, describe(error));
}

// ---- registration and lists ------------------------------------------------

void Engine::registerComponent(Component& c) {
  if (c.hooks_ & kHookUpdate) updateList_.push_back(&c);
  if (c.hooks_ & kHookLateUpdate) lateList_.push_back(&c);
  if (c.hooks_ & kHookFixedUpdate) fixedList_.push_back(&c);
}

void Engine::enqueueStart(Component& c) {
  if (c.started_ || c.inStartQueue_ || c.destroyed_) return;
  c.inStartQueue_ = true;
  startQueue_.push_back(&c);
}

void Engine::runStarts() {
  if (startQueue_.empty()) return;
  // Index loop: a start hook may activate objects whose components join.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (!c) continue;
    if (c->destroyed_ || c->started_ || c->object_->destroying_ || !c->isActiveAndEnabled()) {
      c->inStartQueue_ = false;
      startQueue_[i] = nullptr;
      continue;
    }
    c->started_ = true;
    c->inStartQueue_ = false;
    startQueue_[i] = nullptr;
    try {
      c->start();
    } catch (...) {
      reportHookError(*c, "start", std::current_exception());
    }
    c->refreshRunFlag();
  }
  startQueue_.clear();
}

template <void (Component::*Hook)()>
void Engine::runList(std::vector<Component*>& list, const char* name) {
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c->runFrame_) continue;
    try {
      (c->*Hook)();
    } catch (...) {
      reportHookError(*c, name, std::current_exception());
    }
  }
}

void Engine::compactLists() {
  if (!listsDirty_) return;
  auto gone = [](Component* c) { return c == nullptr || c->destroyed_; };
  std::erase_if(updateList_, gone);
  std::erase_if(lateList_, gone);
  std::erase_if(fixedList_, gone);
  std::erase_if(startQueue_, gone);
  listsDirty_ = false;
}

// ---- activation changes inside a step -----------------------------------------

void Engine::deferActivation(GameObject& object, bool active) {
  deferredActivations_.push_back({ObjectRef<>(&object), {}, active});
}

void Engine::deferEnable(Component& component, bool enabled) {
  deferredActivations_.push_back({{}, ComponentRef<>(&component), enabled});
}

void Engine::applyDeferredActivations() {
  // Index loop: a hook run by one change may ask for more (outside the step
  // now, those take effect at once and are not queued).
  for (std::size_t i = 0; i < deferredActivations_.size(); ++i) {
    DeferredActivation change = std::move(deferredActivations_[i]);
    if (GameObject* o = change.object.get()) o->setActive(change.value);
    if (Component* c = change.component.get()) c->setEnabled(change.value);
  }
  deferredActivations_.clear();
}

// ---- frame -----------------------------------------------------------------

void Engine::postToMainThread(std::function<void()> fn) {
  std::lock_guard lock(postMutex_);
  posted_.push_back(std::move(fn));
}

void Engine::frame(double unscaledDt) {
  inFrame_ = true;
  time_.beginFrame(unscaledDt);

  {
    std::lock_guard lock(postMutex_);
    std::swap(posted_, postedSwap_);
  }
  for (auto& fn : postedSwap_) {
    try {
      fn();
    } catch (...) {
      reportError("posted task", std::current_exception());
    }
  }
  postedSwap_.clear();
  // Index loop: a ticker may add tickers.
  for (std::size_t i = 0; i < tickers_.size(); ++i) {
    try {
      tickers_[i](unscaledDt);
    } catch (...) {
      reportError("frame ticker", std::current_exception());
    }
  }

  runStarts();

  const float step = time_.fixedDeltaTime();
  fixedAccumulator_ += time_.deltaTime_;
  int steps = 0;
  while (fixedAccumulator_ >= step && steps < kMaxPhysicsStepsPerFrame) {
    time_.inFixedStep_ = true;
    time_.fixedTime_ += step;
    runList<&Component::fixedUpdate>(fixedList_, "fixedUpdate");
    if (physicsStep_) {
      StepScope scope(*this);
      physicsStep_(step);
    }
    time_.inFixedStep_ = false;
    fixedAccumulator_ -= step;
    ++steps;
  }
  if (steps == kMaxPhysicsStepsPerFrame && fixedAccumulator_ > step) fixedAccumulator_ = step;

  runList<&Component::update>(updateList_, "update");
  sequences_.resumeFrame();
  runList<&Component::lateUpdate>(lateList_, "lateUpdate");
  sequences_.resumeEndOfFrame();

  if (pendingLoad_) {
    std::string name = std::move(*pendingLoad_);
    pendingLoad_.reset();
    performLoad(name, source_ ? source_->buildIndex(name) : -1);
  }
  flushDestroys();
  if (prefs_) prefs_->tick(time_.unscaledTime());
  input_.endFrame();
  inFrame_ = false;
}

// ---- scenes ------------------------------------------------------------------

Scene& Engine::createScene(std::string name, int buildIndex) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
  scenes_.back()->running_ = true;
  return *scenes_.back();
}

void Engine::loadScene(std::string_view name) {
  pendingLoad_ = std::string(name);
}

bool Engine::loadSceneNow(std::string_view name) {
  if (inFrame_) {
    const bool known = source_ && source_->buildIndex(name) >= 0;
    if (!known) {
      log_.error("scene '{}' is not in the build", name);
      return false;
    }
    log_.warn("scene '{}' asked to load at once during a frame; it loads at the end of the frame", name);
    loadScene(name);
    return true;
  }
  pendingLoad_.reset();
  const bool ok = performLoad(std::string(name), source_ ? source_->buildIndex(name) : -1);
  flushDestroys();
  return ok;
}

bool Engine::loadSceneNow(int buildIndex) {
  const std::string name = source_ ? source_->sceneName(buildIndex) : "";
  if (name.empty()) {
    log_.error("no scene with build index {}", buildIndex);
    return false;
  }
  return loadSceneNow(name);
}

bool Engine::performLoad(const std::string& name, int buildIndex) {
  if (!source_ || buildIndex < 0) {
    log_.error("scene '{}' is not in the build", name);
    return false;
  }
  auto scene = std::make_unique<Scene>(name, buildIndex);
  if (!source_->populate(name, *this, *scene)) {
    log_.error("scene '{}' could not be loaded; the current scene stays", name);
    unloadScene(*scene);
    return false;
  }
  // Single-scene load: every loaded scene goes, survivors stay.
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) unloadScene(**it);
  scenes_.clear();
  scenes_.push_back(std::move(scene));
  Scene& s = *scenes_.back();
  s.running_ = true;
  // Over a copy: an at-creation hook may move a root to the survivors
  // (DataGame does), which would make an index loop skip the next root.
  std::vector<ObjectRef<>> roots;
  roots.reserve(s.roots_.size());
  for (const auto& root : s.roots_) roots.emplace_back(root.get());
  for (const auto& root : roots)
    if (GameObject* o = root.get()) o->refreshHierarchy();
  log_.info("scene '{}' loaded (build index {})", name, buildIndex);
  return true;
}

void Engine::unloadScene(Scene& scene) {
  for (auto& root : scene.roots_) beginDestroy(*root);
  scene.running_ = false;
  if (!inFrame_) {
    compactLists();
    scene.roots_.clear();
    return;
  }
  // Inside a frame the hook lists may be walking these components: they are
  // marked destroyed now (skipped) and freed after the lists are compacted.
  for (auto& root : scene.roots_) {
    std::vector<GameObject*> stack{root.get()};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      o->scene_ = nullptr;
      for (auto& c : o->children_) stack.push_back(c.get());
    }
    graveyard_.push_back(std::move(root));
  }
  scene.roots_.clear();
}

GameObject& Engine::createObject(std::string name, GameObject* parent, Scene* scene) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& o = *object;
  if (parent) {
    o.parent_ = parent;
    o.scene_ = parent->scene_;
    parent->children_.push_back(std::move(object));
  } else {
    Scene* target = scene ? scene : activeScene();
    if (!target) target = &createScene("Untitled", -1);
    o.scene_ = target;
    target->roots_.push_back(std::move(object));
  }
  o.refreshHierarchy();
  return o;
}

void Engine::dontDestroyOnLoad(GameObject& object) {
  GameObject& root = *object.root();
  Scene* from = root.scene_;
  if (!from || from == survivors_.get()) return;
  auto it =
      std::find_if(from->roots_.begin(), from->roots_.end(), [&](const auto& p) { return p.get() == &root; });
  if (it == from->roots_.end()) return;
  survivors_->roots_.push_back(std::move(*it));
  from->roots_.erase(it);
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->scene_ = survivors_.get();
    for (auto& c : o->children_) stack.push_back(c.get());
  }
}

// ---- destroy -----------------------------------------------------------------

void Engine::destroy(GameObject& object) {
  if (object.destroying_) return;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroying_ = true;
    for (auto& c : o->components_) c->refreshRunFlag();
    for (auto& c : o->children_) stack.push_back(c.get());
  }
  destroyQueue_.emplace_back(&object);
}

void Engine::beginDestroy(GameObject& object) {
  // When-disabled hooks as the object leaves, then on-destroy, children too.
  object.destroying_ = true;
  object.setHierarchyActive(false);
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroying_ = true;
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->destroyed_) continue;
      sequences_.stopAll(*c);
      if (c->awoken_) {
        try {
          c->onDestroy();
        } catch (...) {
          reportHookError(*c, "onDestroy", std::current_exception());
        }
      }
      sequences_.stopAll(*c);
      c->destroyed_ = true;
      c->runFrame_ = false;
    }
    for (auto& child : o->children_) stack.push_back(child.get());
  }
  listsDirty_ = true;
}

void Engine::flushDestroys() {
  compactLists();
  graveyard_.clear();
  while (!destroyQueue_.empty()) {
    std::vector<ObjectRef<>> queue;
    queue.swap(destroyQueue_);
    for (auto& ref : queue)
      if (GameObject* o = ref.get()) beginDestroy(*o);
    compactLists();
    for (auto& ref : queue) {
      GameObject* o = ref.get();
      if (!o) continue;
      auto& from = o->parent_ ? o->parent_->children_ : o->scene_->roots_;
      auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == o; });
      if (it != from.end()) from.erase(it);  // frees the object and its children
    }
  }
}

// ---- search --------------------------------------------------------------------

namespace {
void collectTag(GameObject& o, std::string_view tag, std::vector<GameObject*>& out) {
  if (!o.activeInHierarchy()) return;
  if (o.tag() == tag) out.push_back(&o);
  for (std::size_t i = 0; i < o.childCount(); ++i) collectTag(*o.child(i), tag, out);
}
void visitAll(GameObject& o, const std::function<void(GameObject&)>& fn) {
  fn(o);
  for (std::size_t i = 0; i < o.childCount(); ++i) visitAll(*o.child(i), fn);
}
}  // namespace

void Engine::findObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  out.clear();
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
    for (std::size_t i = 0; i < (*it)->rootCount(); ++i) collectTag(*(*it)->root(i), tag, out);
  for (std::size_t i = 0; i < survivors_->rootCount(); ++i) collectTag(*survivors_->root(i), tag, out);
}

std::vector<GameObject*> Engine::findObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  findObjectsWithTag(tag, out);
  return out;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  findObjectsWithTag(tag, out);
  return out.empty() ? nullptr : out.front();
}

GameObject* Engine::findObject(std::string_view path) const {
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
    if (GameObject* o = (*it)->find(path)) return o;
  return survivors_->find(path);
}

void Engine::forEachObject(const std::function<void(GameObject&)>& fn) const {
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
    for (std::size_t i = 0; i < (*it)->rootCount(); ++i) visitAll(*(*it)->root(i), fn);
  for (std::size_t i = 0; i < survivors_->rootCount(); ++i) visitAll(*survivors_->root(i), fn);
}

// ---- application events ---------------------------------------------------------

void Engine::forEachComponentActive(const std::function<void(Component&)>& fn) {
  std::vector<Component*> all;
  forEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components())
      if (c->enabled() && !c->destroyed()) all.push_back(c.get());
  });
  for (Component* c : all) fn(*c);
}

void Engine::shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  forEachComponentActive([this](Component& c) {
    try {
      c.onQuit();
    } catch (...) {
      reportHookError(c, "onQuit", std::current_exception());
    }
  });
  if (prefs_) prefs_->onQuit();
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) unloadScene(**it);
  scenes_.clear();
  unloadScene(*survivors_);
  survivors_->running_ = true;
}

void Engine::setBackground(bool background) {
  forEachComponentActive([&](Component& c) {
    try {
      c.onPause(background);
    } catch (...) {
      reportHookError(c, "onPause", std::current_exception());
    }
  });
  if (background && prefs_) prefs_->onBackground();
}

void Engine::setFocus(bool focused) {
  forEachComponentActive([&](Component& c) {
    try {
      c.onFocus(focused);
    } catch (...) {
      reportHookError(c, "onFocus", std::current_exception());
    }
  });
}

}  // namespace boleia
