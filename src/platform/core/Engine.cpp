/*
 * Drives the game frame by frame and decides when components start, run their hooks and are freed.
 * A frame runs posted tasks and tickers, start hooks, physics steps, update, sequences and
 * lateUpdate, then loads a pending scene and frees what was destroyed. The hook lists hold raw
 * pointers, so destroyed components are first marked, then dropped from the lists, and freed last.
 * inFrame_ tells scene loading and unloading whether a list may be in the middle of a walk, in
 * which case the work is put off. Exceptions from the component hooks called here are counted and
 * logged, and the walk goes on.
 */
#include "platform/core/Engine.hpp"

#include <algorithm>

#include "platform/core/Reflection.hpp"

namespace boleia {

namespace {
constexpr int kMaxPhysicsStepsPerFrame = 8;
constexpr std::size_t kPrefetchAhead = 16;
}  // namespace

Engine::Engine() : scenes_(*this) {
  sequences_.setClock(&time_.time_, &time_.frameCount_);
  input_.setBindings(&keys_);
  input_.setPadBindings(&padButtons_);
  sequences_.setErrorHandler(
      [this](Component& c, std::exception_ptr e) { reportHookError(c, "sequence", e); });
}

Engine::~Engine() {
  scenes_.unloadAll();
  sequences_.stopEverything();
}

namespace {
// Rethrows the stored exception to reach its text; a null pointer, or a thrown value that is not a
// std::exception, gives "unknown error".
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

// inStartQueue_ keeps a component from being queued twice. runStarts clears it even for entries it
// drops, so a component that was inactive at that moment can be queued again later.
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
    // Set before the call, so a start hook that throws is not run again and enqueueStart turns the
    // component away from here on.
    c->started_ = true;
    c->inStartQueue_ = false;
    startQueue_[i] = nullptr;
    try {
      c->start();
    } catch (...) {
      reportHookError(*c, "start", std::current_exception());
    }
    // Frame hooks wait for started_, so the run flag is worked out again now; the component can
    // then get its fixedUpdate and update in this same frame.
    c->refreshRunFlag();
  }
  startQueue_.clear();
}

template <void (Component::*Hook)()>
void Engine::runList(std::vector<Component*>& list, const char* name) {
  // The length is taken once: components registered by a hook during the walk wait for the next
  // walk of this list. Indexing keeps working if the list grows and moves its storage.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Components live wherever they were allocated: asking for one a few
    // places ahead overlaps its cache miss with the hooks before it.
    if (i + kPrefetchAhead < n) {
      // The base part fills a cache line; a type's own fields start on the next.
      const char* ahead = reinterpret_cast<const char*>(list[i + kPrefetchAhead]);
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + 64);
    }
    Component* c = list[i];
    // A component destroyed during the frame stays in the list until compactLists, and this flag
    // is what skips it.
    if (!c->runFrame_) continue;
    try {
      (c->*Hook)();
    } catch (...) {
      reportHookError(*c, name, std::current_exception());
    }
  }
}

// Must run after beginDestroy has marked components and before their memory is freed, or the lists
// would keep dangling pointers. The order of the remaining entries is kept.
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
  // Each entry fills one of its two references and leaves the other empty, so
  // applyDeferredActivations acts on either an object or a component.
  deferredActivations_.push_back({ObjectRef<>(&object), {}, active});
}

void Engine::deferEnable(Component& component, bool enabled) {
  deferredActivations_.push_back({{}, ComponentRef<>(&component), enabled});
}

void Engine::applyDeferredActivations() {
  // Index loop: a hook run by one change may ask for more (outside the step
  // now, those take effect at once and are not queued).
  for (std::size_t i = 0; i < deferredActivations_.size(); ++i) {
    // Moved out first, because a hook run below may append to the vector and move its storage.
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
  if (InputTap* tap = input_.tap()) tap->frameBegins(unscaledDt);
  inFrame_ = true;
  time_.beginFrame(unscaledDt);

  {
    // The lock covers just the swap, so tasks run without it and may post more; those land in
    // posted_ and wait for the next frame.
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
  // Frame time is saved up and spent in whole steps: with a step of 0.02, a frame of 0.05 runs two
  // steps and carries about 0.01 over.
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
  // After a long stall the backlog is dropped, not caught up: with a step of 0.02, a frame of 1
  // second runs 8 steps, and the remaining 0.84 is cut to 0.02.
  if (steps == kMaxPhysicsStepsPerFrame && fixedAccumulator_ > step) fixedAccumulator_ = step;

  runList<&Component::update>(updateList_, "update");
  sequences_.resumeFrame();
  runList<&Component::lateUpdate>(lateList_, "lateUpdate");
  sequences_.resumeEndOfFrame();

  // Comes before flushDestroys and while inFrame_ is still set: a scene unloaded here has its
  // objects put in the graveyard, which flushDestroys then empties after compacting the lists.
  scenes_.performPendingLoad();
  flushDestroys();
  if (store_) store_->tick(time_.unscaledTime());
  input_.endFrame();
  inFrame_ = false;
}

// ---- scenes ------------------------------------------------------------------

bool Engine::loadSceneNow(std::string_view name) {
  if (inFrame_) {
    const bool known = sceneSource() && sceneSource()->buildIndex(name) >= 0;
    if (!known) {
      log_.error("scene '{}' is not in the build", name);
      return false;
    }
    log_.warn("scene '{}' asked to load at once during a frame; it loads at the end of the frame", name);
    loadScene(name);
    return true;
  }
  // An earlier request still waiting would otherwise replace this scene at the end of the next
  // frame.
  scenes_.cancelPendingLoad();
  const bool ok = scenes_.load(name);
  flushDestroys();
  return ok;
}

bool Engine::loadSceneNow(int buildIndex) {
  const std::string name = sceneSource() ? sceneSource()->sceneName(buildIndex) : "";
  if (name.empty()) {
    log_.error("no scene with build index {}", buildIndex);
    return false;
  }
  return loadSceneNow(name);
}

void Engine::unloadScene(Scene& scene) {
  // The destroy hooks of the whole scene run before any of its objects is freed or detached.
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
      // The objects may outlast the scene while they wait in the graveyard, so their pointers to
      // it are cleared.
      o->scene_ = nullptr;
      for (auto& c : o->children_) stack.push_back(c.get());
    }
    graveyard_.push_back(std::move(root));
  }
  scene.roots_.clear();
}

// A parent decides the scene, and the scene argument is then ignored. Without a parent, the order
// is the given scene, the active one, then a new "Untitled" scene.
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
      // A child destroyed before its parent in the same frame is reached twice; this keeps its
      // onDestroy from running again.
      if (c->destroyed_) continue;
      sequences_.stopAll(*c);
      // A component that never woke gets no onDestroy.
      if (c->awoken_) {
        try {
          c->onDestroy();
        } catch (...) {
          reportHookError(*c, "onDestroy", std::current_exception());
        }
      }
      // Stops sequences that onDestroy itself may have started.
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
  // Emptied before the queue is read: a root in the graveyard has no scene_ any more, and the
  // removal below would follow that null pointer if the object were also queued.
  graveyard_.clear();
  // An onDestroy hook may destroy more objects. Those go into the emptied destroyQueue_ and get a
  // round of their own, until none is left. Within a round all hooks run before anything is freed.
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

// ---- application events ---------------------------------------------------------

void Engine::forEachComponentActive(const std::function<void(Component&)>& fn) {
  // Collected before fn is called, so components made by fn are not visited, and one that an
  // earlier call disabled still gets its turn.
  std::vector<Component*> all;
  forEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components())
      if (c->enabled() && !c->destroyed()) all.push_back(c.get());
  });
  for (Component* c : all) fn(*c);
}

void Engine::shutdown(const std::function<void()>& beforeUnload) {
  if (shutDown_) return;
  // Set first, so a second call returns at once, even one made from an onQuit hook.
  shutDown_ = true;
  forEachComponentActive([this](Component& c) {
    try {
      c.onQuit();
    } catch (...) {
      reportHookError(c, "onQuit", std::current_exception());
    }
  });
  // Follows the onQuit hooks, so what they write to the store is there before it is told to quit.
  // beforeUnload then still finds the scenes loaded.
  if (store_) store_->onQuit();
  if (beforeUnload) beforeUnload();
  scenes_.unloadAll();
}

void Engine::setBackground(bool background) {
  InputTapScope scope(input_.tap(), {.kind = InputEvent::Kind::Background, .flag = background});
  forEachComponentActive([&](Component& c) {
    try {
      c.onPause(background);
    } catch (...) {
      reportHookError(c, "onPause", std::current_exception());
    }
  });
  // Told after the pause hooks, so their changes are included, and not on the return to the
  // foreground.
  if (background && store_) store_->onBackground();
}

void Engine::setFocus(bool focused) {
  InputTapScope scope(input_.tap(), {.kind = InputEvent::Kind::Focus, .flag = focused});
  forEachComponentActive([&](Component& c) {
    try {
      c.onFocus(focused);
    } catch (...) {
      reportHookError(c, "onFocus", std::current_exception());
    }
  });
}

}  // namespace boleia
