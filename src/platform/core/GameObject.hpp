#pragma once
// A scene object: name, tag, own active flag, transform, children and
// components. It is visible (active in the hierarchy) when it and all its
// parents are active and its scene is running.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Transform.hpp"

namespace boleia {

class Engine;
class Scene;
class ComponentType;

class GameObject {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  // Marked for destruction at the end of the frame.
  bool destroying() const { return destroying_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  Engine& engine() const { return *engine_; }
  Scene* scene() const { return scene_; }
  GameObject* parent() const { return parent_; }
  // Moves this object under `parent` (null: a root of its scene). The world
  // pose is kept when `keepWorldPose` is set.
  void setParent(GameObject* parent, bool keepWorldPose = true);
  std::size_t childCount() const { return children_.size(); }
  GameObject* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  // "Child/Grandchild" relative to this object; null when missing.
  GameObject* find(std::string_view path) const;
  // "Root/Child/..." from the scene root.
  std::string path() const;
  GameObject* root();

  // Components.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T, class... Args>
  T& addComponent(Args&&... args);
  Component& addComponent(const ComponentType& type);
  Component* findComponent(std::string_view typeName) const;
  template <class T>
  T* getComponent() const;
  template <class T>
  void getComponents(std::vector<T*>& out) const;
  // This object first, then its children depth-first. Inactive objects are
  // skipped unless `includeInactive`.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  // This object first, then its parents.
  template <class T>
  T* getComponentInParent() const;

  const Liveness<GameObject>& liveness() const { return liveness_; }

 private:
  friend class Engine;
  friend class SceneManager;
  friend class Scene;
  friend class Component;

  Component& attach(std::unique_ptr<Component> component, const ComponentType* type, std::uint32_t hooks);
  bool parentActive() const;
  void refreshHierarchy();
  void setHierarchyActive(bool active);

  Engine* engine_;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  std::uint64_t id_;
  std::string name_;
  std::string tag_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Liveness<GameObject> liveness_;
};

template <class T = GameObject>
using ObjectRef = WeakRef<T, GameObject>;

}  // namespace boleia

#include "platform/core/GameObject.inl"
