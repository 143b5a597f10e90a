#pragma once
// Scene-bound events: an ordered list of bindings (target component +
// operation + optional argument), resolved to typed calls when the scene is
// spawned, followed by the listeners that code adds.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"

namespace boleia {

struct OperationInfo;

enum class ArgKind : std::uint8_t { None, String, Int, Float, Bool };

struct Arg {
  ArgKind kind = ArgKind::None;
  std::string s;
  std::int32_t i = 0;
  float f = 0;
  bool b = false;

  static Arg none() { return {}; }
  static Arg string(std::string v) { return {ArgKind::String, std::move(v)}; }
  static Arg integer(std::int32_t v) { return {ArgKind::Int, {}, v}; }
  static Arg number(float v) { return {ArgKind::Float, {}, 0, v}; }
  static Arg boolean(bool v) { return {ArgKind::Bool, {}, 0, 0, v}; }
};

struct Binding {
  ComponentRef<> target;
  const OperationInfo* op = nullptr;
  Arg arg;
  // A value event passes its own value instead of `arg`.
  bool dynamic = false;
};

// Calls one binding; a destroyed target is skipped. Hook errors are the
// caller's to contain (the engine guards widget events).
void invokeBinding(const Binding& binding);
void invokeBinding(const Binding& binding, float value);
void invokeBinding(const Binding& binding, std::int32_t value);
void invokeBinding(const Binding& binding, bool value);
void invokeBinding(const Binding& binding, const std::string& value);

class SceneEvent {
 public:
  void invoke() const;
  void addBinding(Binding binding) { bindings_.push_back(std::move(binding)); }
  void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }
  const std::vector<Binding>& bindings() const { return bindings_; }
  std::size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<Binding> bindings_;
  std::vector<std::function<void()>> listeners_;
};

// An event that carries a value (slider moved, text changed, toggled).
template <class T>
class ValueEvent {
 public:
  void invoke(const T& value) const {
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
      if (bindings_[i].dynamic) {
        invokeBinding(bindings_[i], value);
      } else {
        invokeBinding(bindings_[i]);
      }
    }
    for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i](value);
  }
  void addBinding(Binding binding) { bindings_.push_back(std::move(binding)); }
  void addListener(std::function<void(const T&)> listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }
  const std::vector<Binding>& bindings() const { return bindings_; }
  std::size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<Binding> bindings_;
  std::vector<std::function<void(const T&)>> listeners_;
};

}  // namespace boleia
