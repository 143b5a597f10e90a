/*
 * Switches a component on and off with the matching hooks, keeps its cached run flag up to date
 * and hands its sequences to the engine's scheduler. While a world steps, a switch is only queued
 * with the engine, which calls setEnabled again afterwards.
 */
#include "platform/core/Component.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

Component::Component() : liveness_(this) {}
Component::~Component() = default;

Transform& Component::transform() const {
  return object_->transform();
}

std::string_view Component::typeName() const {
  return type_ ? std::string_view(type_->name) : "Component";
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::refreshRunFlag() {
  // The frame loop tests only this cached result, so a change to any of these inputs must be
  // followed by a refresh. started_ comes first: a component that has not started never gets as
  // far as object_.
  runFrame_ = started_ && enabled_ && !destroyed_ && object_->activeInHierarchy_ && !object_->destroying_;
}

void Component::setEnabled(bool enabled) {
  if (object_ && object_->engine().inStep()) {
    object_->engine().deferEnable(*this, enabled);
    return;
  }
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_ && object_->activeInHierarchy_ && awoken_ && !destroyed_) {
    Engine& e = engine();
    try {
      if (enabled) {
        onEnable();
      } else {
        onDisable();
      }
    } catch (...) {
      e.reportHookError(*this, enabled ? "onEnable" : "onDisable", std::current_exception());
    }
    // Components already started or queued are ignored there, so enabling again does not repeat
    // start.
    if (enabled) e.enqueueStart(*this);
  }
  refreshRunFlag();
}

SequenceId Component::startSequence(Sequence sequence) {
  if (!object_ || !object_->activeInHierarchy() || destroyed_) {
    if (object_)
      engine().log().warn("{}: {} cannot start a sequence while its object is inactive", object_->path(),
                          typeName());
    return {};
  }
  return engine().sequences().start(*this, std::move(sequence));
}

void Component::stopSequence(SequenceId id) {
  engine().sequences().stop(id);
}
void Component::stopAllSequences() {
  engine().sequences().stopAll(*this);
}

}  // namespace boleia
