/*
 * Keeps a tree of objects whose effective active state is worked out from the object's own flag,
 * its parent and its scene. A change of that state runs the component hooks on the object first
 * and then moves down to the children, so a child reads a parent flag that is already up to date.
 * Attaching a component and moving an object under a new parent end in the same state, so hooks
 * follow the tree as it stands.
 */
#include "platform/core/GameObject.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine),
      id_(engine.nextObjectId()),
      name_(std::move(name)),
      transform_(*this),
      liveness_(this) {}

GameObject::~GameObject() = default;

// A root takes its scene's running state; a root without a scene counts as inactive.
bool GameObject::parentActive() const {
  return parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->running_);
}

// During an engine step the request is only handed to the engine, so the hooks do not run inside
// this call.
void GameObject::setActive(bool active) {
  if (engine_->inStep()) {
    engine_->deferActivation(*this, active);
    return;
  }
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshHierarchy();
}

void GameObject::refreshHierarchy() {
  setHierarchyActive(activeSelf_ && parentActive() && !destroying_);
}

// The flag changes before any hook runs, so hooks see the new state and a nested call can flip it
// back. After a hook returns, a flag that differs from `active` means such a call has already done
// its own walk, and this outdated one must stop.
void GameObject::setHierarchyActive(bool active) {
  if (activeInHierarchy_ == active) return;
  activeInHierarchy_ = active;
  Engine& e = *engine_;
  // Index loop: hooks may add components to this object.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (active) {
      // awake runs on the first activation only, even for a disabled component; onEnable runs on
      // each activation while it is enabled.
      if (!c->awoken_) {
        c->awoken_ = true;
        try {
          c->awake();
        } catch (...) {
          e.reportHookError(*c, "awake", std::current_exception());
        }
        if (activeInHierarchy_ != active) return;  // the hook switched us off again
      }
      if (c->enabled_) {
        try {
          c->onEnable();
        } catch (...) {
          e.reportHookError(*c, "onEnable", std::current_exception());
        }
        e.enqueueStart(*c);
      }
    } else {
      if (c->enabled_ && c->awoken_) {
        try {
          c->onDisable();
        } catch (...) {
          e.reportHookError(*c, "onDisable", std::current_exception());
        }
      }
      e.sequences().stopAll(*c);
    }
    c->refreshRunFlag();
    if (activeInHierarchy_ != active) return;
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    children_[i]->refreshHierarchy();
    if (activeInHierarchy_ != active) return;
  }
}

// The back pointers come first, then the setting defaults, then the hooks, so awake already sees
// the configured field values.
Component& GameObject::attach(std::unique_ptr<Component> component, const ComponentType* type,
                              std::uint32_t hooks) {
  Component& c = *component;
  c.engine_ = engine_;
  c.object_ = this;
  c.type_ = type;
  c.hooks_ = hooks;
  if (type) {
    for (const auto& [fieldName, setting] : type->settingDefaults) {
      if (!engine_->settings().has(setting)) continue;
      const FieldInfo* f = type->field(fieldName);
      if (!f) continue;
      // Presents the setting's text as a field value. std::stod and std::stoll throw on text that
      // is not a number, which the catch below logs, and the component is still attached. For a
      // boolean, anything but "true" or "1" reads as false.
      struct SettingReader final : FieldReader {
        std::string value;
        bool isNull() const override { return false; }
        double number() const override { return std::stod(value); }
        std::int64_t integer() const override { return std::stoll(value); }
        bool boolean() const override { return value == "true" || value == "1"; }
        std::string string() const override { return value; }
        std::size_t size() const override { return 0; }
        void forEach(const std::function<void(const FieldReader&)>&) const override {}
        GameObject* object() const override { return nullptr; }
        std::vector<BindingDecl> bindings() const override { return {}; }
      } reader;
      reader.value = engine_->settings().getString(setting);
      try {
        f->read(c, reader);
      } catch (const std::exception& ex) {
        engine_->log().error("setting '{}' does not fit {}.{}: {}", setting, type->name, fieldName,
                             ex.what());
      }
    }
  }
  // Stored before awake so that the hook can find its own component; `c` stays valid because only
  // the owning pointer moves.
  components_.push_back(std::move(component));
  engine_->registerComponent(c);
  if (activeInHierarchy_) {
    c.awoken_ = true;
    try {
      c.awake();
    } catch (...) {
      engine_->reportHookError(c, "awake", std::current_exception());
    }
    // Checked again because awake may have disabled or destroyed the component, or switched the
    // object off.
    if (activeInHierarchy_ && c.enabled_ && !c.destroyed_) {
      try {
        c.onEnable();
      } catch (...) {
        engine_->reportHookError(c, "onEnable", std::current_exception());
      }
      engine_->enqueueStart(c);
    }
  }
  return c;
}

Component& GameObject::addComponent(const ComponentType& type) {
  return attach(type.create(), &type, type.hooks);
}

Component* GameObject::findComponent(std::string_view typeName) const {
  for (const auto& c : components_)
    if (c->type_ && c->type_->name == typeName && !c->destroyed_) return c.get();
  return nullptr;
}

// Walks one name per step: "A/B" finds child A, then looks for B among A's children. The first of
// several siblings with the same name wins, and an empty path gives this object.
GameObject* GameObject::find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& child : current->children_)
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<GameObject*>(current);
}

std::string GameObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read before relinking, while the old parent still defines the world pose.
  const glm::vec3 pos = transform_.position();
  const glm::quat rot = transform_.rotation();
  const glm::vec3 scale = transform_.lossyScale();

  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
  // Ownership is taken out first; erasing a slot that still owned this object would delete it.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  parent_ = parent;
  if (parent) {
    scene_ = parent->scene_;
    parent->children_.push_back(std::move(self));
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  // Descendants hold their own scene pointer, so the whole subtree is updated.
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->scene_ = scene_;
    for (auto& c : o->children_) stack.push_back(c.get());
  }
  transform_.invalidate();  // a new parent: a new world pose
  if (keepWorldPose) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    // Local scale is the world scale divided by the parent's: 6 under a parent of 2 becomes 3.
    const glm::vec3 ps = parent ? parent->transform_.lossyScale() : glm::vec3(1.f);
    transform_.setLocalScale(scale / ps);
  }
  refreshHierarchy();
}

}  // namespace boleia
