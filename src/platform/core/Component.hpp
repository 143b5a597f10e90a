#pragma once
// A behaviour attached to a scene object. Override the hooks you need; the
// engine calls only the hooks a type overrides (see Reflection.hpp).
//
// Order: at creation (awake) and when-enabled run when the object first
// becomes active; before the first frame (start) runs once, before the
// component's first every-frame hook; then update and lateUpdate every
// frame, fixedUpdate every physics step.

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

#include "platform/core/ComponentPool.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Sequence.hpp"

namespace boleia {

class Engine;
class GameObject;
class Transform;
class Collider;
class ComponentType;
struct Collision;

enum HookBits : std::uint32_t {
  kHookUpdate = 1u << 0,
  kHookLateUpdate = 1u << 1,
  kHookFixedUpdate = 1u << 2,
};

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Components come from the component pool (ComponentPool.hpp).
  static void* operator new(std::size_t size) { return detail::allocateComponent(size); }
  static void operator delete(void* memory, std::size_t size) noexcept {
    detail::freeComponent(memory, size);
  }
  // Over-aligned component types go to the general heap.
  static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
  static void operator delete(void* memory, std::size_t size, std::align_val_t align) noexcept {
    ::operator delete(memory, size, align);
  }

  // Lifecycle hooks.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  virtual void onZoneEnter(Collider& /*other*/) {}
  virtual void onZoneStay(Collider& /*other*/) {}
  virtual void onZoneExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*collision*/) {}
  virtual void onQuit() {}
  virtual void onPause(bool /*paused*/) {}
  virtual void onFocus(bool /*focused*/) {}
  virtual void onDestroy() {}

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  // Kept in the component itself: a frame hook reaches the engine without
  // touching its object.
  Engine& engine() const { return *engine_; }
  const ComponentType* type() const { return type_; }
  std::string_view typeName() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  bool destroyed() const { return destroyed_; }

  // Timed sequences owned by this component. The first step runs now.
  SequenceId startSequence(Sequence sequence);
  void stopSequence(SequenceId id);
  void stopAllSequences();
  std::uint32_t runningSequences() const { return liveSequences_; }

  template <class T>
  T* getComponent() const;

  const Liveness<Component>& liveness() const { return liveness_; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class SequenceScheduler;

  void refreshRunFlag();

  // Hot first: what the frame loop and a trivial hook read sit together.
  Engine* engine_ = nullptr;
  // started, enabled, object active and not being destroyed: frame hooks run.
  bool runFrame_ = false;
  GameObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  std::uint32_t hooks_ = 0;
  std::uint32_t liveSequences_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool inStartQueue_ = false;
  Liveness<Component> liveness_;
};

template <class T = Component>
using ComponentRef = WeakRef<T, Component>;

}  // namespace boleia
