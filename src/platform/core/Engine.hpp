#pragma once
// The engine: the objects' lifecycle and the frame order, time, input, timed
// sequences, the log, build settings, the save store and the services of the
// packages. The scenes, loading and the searches are the scene manager's
// (SceneManager.hpp); the engine's scene and search calls forward to it.
//
// Frame order (frame(dt)):
//   1. time advances; work posted from other threads runs; service tickers
//   2. before-the-first-frame hooks of components that have not started
//   3. physics steps at the fixed rate (fixedUpdate, then the physics world)
//   4. every-frame hooks (update)
//   5. timed sequences: due timed waits, then next-frame waits
//   6. after-every-frame hooks (lateUpdate)
//   7. end-of-frame waits
//   8. a scene load asked for during the frame
//   9. deferred destroys
//  10. the save store's auto-save check; input edges cleared

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Application.hpp"
#include "platform/core/BuildSettings.hpp"
#include "platform/core/EngineSettings.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Input.hpp"
#include "platform/core/KeyBindings.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/PadBindings.hpp"
#include "platform/core/SaveStore.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/SceneSource.hpp"
#include "platform/core/Sequence.hpp"
#include "platform/core/Services.hpp"
#include "platform/core/Time.hpp"

namespace boleia {

class Preferences;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  // The keys of the named actions; the input reads actions through them.
  KeyBindings& keys() { return keys_; }
  PadBindings& padButtons() { return padButtons_; }
  Log& log() { return log_; }
  Application& app() { return app_; }
  BuildSettings& settings() { return settings_; }
  const BuildSettings& settings() const { return settings_; }
  Services& services() { return services_; }
  SequenceScheduler& sequences() { return sequences_; }
  RenderSettings& render() { return render_; }
  QualitySettings& quality() { return quality_; }
  AudioSettings& audio() { return audio_; }
  DisplaySettings& display() { return display_; }

  // The save store (see SaveStore.hpp), owned by the engine; null until set.
  void setSaveStore(std::unique_ptr<SaveStore> store) {
    store_ = std::move(store);
    prefs_ = nullptr;
  }
  SaveStore* saveStore() const { return store_.get(); }
  // The preferences store as the save store. A template so that this
  // header needs only the name: the caller, which made the store, knows it.
  template <class P>
  void setPreferences(std::unique_ptr<P> prefs) {
    static_assert(std::is_base_of_v<SaveStore, P>, "the preferences store is a save store");
    Preferences* typed = prefs.get();
    store_ = std::move(prefs);
    prefs_ = typed;
  }
  // Components reach the store here (include platform/prefs/Preferences.hpp
  // to use it).
  Preferences& prefs() {
    if (!prefs_) throw std::logic_error("the preferences store is not set up");
    return *prefs_;
  }
  Preferences* prefsIfAny() { return prefs_; }

  // ---- scenes (forwarded to the scene manager) ----
  SceneManager& sceneManager() { return scenes_; }
  const SceneManager& sceneManager() const { return scenes_; }
  void setSceneSource(std::unique_ptr<SceneSource> source) { scenes_.setSource(std::move(source)); }
  SceneSource* sceneSource() const { return scenes_.source(); }
  // The most recently loaded scene.
  Scene* activeScene() const { return scenes_.activeScene(); }
  int activeBuildIndex() const { return scenes_.activeBuildIndex(); }
  std::size_t sceneCount() const { return scenes_.sceneCount(); }
  Scene& loadedScene(std::size_t i) { return scenes_.loadedScene(i); }
  Scene& survivorScene() { return scenes_.survivorScene(); }
  // Loads `name` in place of the loaded scenes at the end of this frame.
  // `onLoad` runs only if the load goes ahead: once the new scene is built,
  // after the old scenes are gone and before the new scene's objects awake.
  void loadScene(std::string_view name, std::function<void()> onLoad = {}) {
    scenes_.requestLoad(name, std::move(onLoad));
  }
  // Loads now between frames (start-up, runner, tests). Asked inside a frame,
  // where the running lists must not be freed, it is a loadScene (at the end
  // of the frame, with a warning) and answers whether the scene is in the
  // build.
  bool loadSceneNow(std::string_view name);
  bool loadSceneNow(int buildIndex);
  bool sceneLoadPending() const { return scenes_.loadPending(); }
  // An empty scene that is running at once and becomes the active scene.
  Scene& createScene(std::string name, int buildIndex = -1) {
    return scenes_.createScene(std::move(name), buildIndex);
  }
  // Frees the objects of a scene the engine does not hold (a scratch scene
  // that a scene check spawned into and never ran). Inside a frame they
  // leave the scene now and are freed at the end of the frame.
  void discardScene(Scene& scene) { unloadScene(scene); }

  // ---- objects ----
  // A new object in `parent`'s scene, or a root of `scene` (default: the
  // active scene). Its components awake as they are added when the scene is
  // running and the object is active.
  GameObject& createObject(std::string name, GameObject* parent = nullptr, Scene* scene = nullptr);
  // Deferred to the end of the frame; children go too.
  void destroy(GameObject& object);
  // The object's root moves to the survivors' scene.
  void dontDestroyOnLoad(GameObject& object) { scenes_.dontDestroyOnLoad(object); }

  void findObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    scenes_.findObjectsWithTag(tag, out);
  }
  std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    scenes_.findObjectsWithTag(tag, out);
    return out;
  }
  GameObject* findWithTag(std::string_view tag) const { return scenes_.findWithTag(tag); }
  // "Root/Child" in the loaded scenes (newest first), then the survivors.
  // Inactive objects are found too.
  GameObject* findObject(std::string_view path) const { return scenes_.findObject(path); }
  // The first component of type T on an active object of the loaded scenes.
  template <class T>
  T* findComponent() const {
    return scenes_.findComponent<T>();
  }
  // Every object, active or not, in tag-search order.
  void forEachObject(const std::function<void(GameObject&)>& fn) const { scenes_.forEachObject(fn); }

  // ---- frames and application events ----
  void frame(double unscaledDt);
  bool inFrame() const { return inFrame_; }
  // Thread-safe: runs `fn` on the main thread at the start of the next frame.
  void postToMainThread(std::function<void()> fn);
  // Called every frame with the unscaled frame duration (service clocks).
  // A ticker or posted task that throws is logged like a hook error.
  void addFrameTicker(std::function<void(double)> ticker) { tickers_.push_back(std::move(ticker)); }
  // The physics world's step, called after the fixedUpdate hooks, inside a
  // StepScope.
  void setPhysicsStep(std::function<void(float)> step) { physicsStep_ = std::move(step); }

  // While a world steps, objects and components must not switch on or off
  // under it (a contact callback that hides the truck). Inside a StepScope,
  // GameObject::setActive and Component::setEnabled are queued and take
  // effect, in the order asked, when the outermost scope ends; until then
  // activeSelf() and enabled() still read the old values.
  class StepScope {
   public:
    explicit StepScope(Engine& engine) : engine_(engine) { ++engine_.stepDepth_; }
    ~StepScope() {
      if (--engine_.stepDepth_ == 0) engine_.applyDeferredActivations();
    }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

   private:
    Engine& engine_;
  };
  bool inStep() const { return stepDepth_ > 0; }
  bool quitRequested() const { return app_.quitRequested(); }
  // Normal end: quit hooks, then the store saves; then `beforeUnload` runs
  // (the runner's final dump shows what was saved); then every scene unloads.
  void shutdown(const std::function<void()>& beforeUnload = {});
  void setBackground(bool background);
  void setFocus(bool focused);

  // A hook that threw: one log line naming object and component.
  void reportHookError(const Component& component, std::string_view hook, std::exception_ptr error);
  // The same for engine work that no component owns (posted tasks, tickers).
  void reportError(std::string_view where, std::exception_ptr error);
  std::uint64_t hookErrors() const { return hookErrors_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;

  template <void (Component::*Hook)()>
  void runList(std::vector<Component*>& list, const char* name);
  void runStarts();
  void enqueueStart(Component& c);
  void registerComponent(Component& c);
  void flushDestroys();
  void beginDestroy(GameObject& object);
  void compactLists();
  void unloadScene(Scene& scene);
  void forEachComponentActive(const std::function<void(Component&)>& fn);
  std::uint64_t nextObjectId() { return ++objectIds_; }
  void deferActivation(GameObject& object, bool active);
  void deferEnable(Component& component, bool enabled);
  void applyDeferredActivations();

  Log log_;
  Time time_;
  Input input_;
  KeyBindings keys_;
  PadBindings padButtons_;
  Application app_;
  BuildSettings settings_;
  RenderSettings render_;
  QualitySettings quality_;
  AudioSettings audio_;
  DisplaySettings display_;
  SequenceScheduler sequences_;
  std::unique_ptr<SaveStore> store_;
  Preferences* prefs_ = nullptr;  // store_, when it is the preferences store
  SceneManager scenes_;

  std::vector<Component*> updateList_;
  std::vector<Component*> lateList_;
  std::vector<Component*> fixedList_;
  std::vector<Component*> startQueue_;
  std::vector<ObjectRef<>> destroyQueue_;
  // Objects of scenes unloaded inside a frame: hooks done, freed at its end.
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  bool listsDirty_ = false;

  struct DeferredActivation {
    ObjectRef<> object;
    ComponentRef<> component;
    bool value;
  };
  std::vector<DeferredActivation> deferredActivations_;
  int stepDepth_ = 0;

  std::vector<std::function<void(double)>> tickers_;
  std::function<void(float)> physicsStep_;
  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_, postedSwap_;
  double fixedAccumulator_ = 0;
  std::uint64_t objectIds_ = 0;
  std::uint64_t hookErrors_ = 0;
  bool inFrame_ = false;
  bool shutDown_ = false;
  Services services_;  // last: services go first at destruction
};

}  // namespace boleia
