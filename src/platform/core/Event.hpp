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

using ListenerId = std::uint32_t;

// The listeners of one event, safe to change from inside their own call: a
// listener added during a call runs from the next call; one removed (or
// cleared) during a call is not called again, not even later in that call,
// and is freed once the outermost call returns. Nothing moves in memory
// while a call runs, so a running listener's captures stay valid.
template <class... Args>
class ListenerList {
 public:
  using Fn = std::function<void(Args...)>;

  ListenerList() = default;
  ListenerList(const ListenerList& other) { copyFrom(other); }
  ListenerList& operator=(const ListenerList& other) {
    if (this != &other) {
      clear();
      copyFrom(other);
    }
    return *this;
  }

  ListenerId add(Fn fn) {
    const ListenerId id = ++lastId_;
    if (calling_ > 0) {
      added_.push_back({id, std::move(fn), false});
    } else {
      live_.push_back({id, std::move(fn), false});
    }
    return id;
  }
  void remove(ListenerId id) {
    for (auto* list : {&live_, &added_})
      for (Entry& e : *list)
        if (e.id == id && !e.removed) {
          e.removed = true;
          ++removed_;
        }
    settleIfIdle();
  }
  void clear() {
    for (auto* list : {&live_, &added_})
      for (Entry& e : *list)
        if (!e.removed) {
          e.removed = true;
          ++removed_;
        }
    settleIfIdle();
  }
  std::size_t size() const { return live_.size() + added_.size() - removed_; }

  // Exceptions from a listener pass to the caller, the list intact.
  void call(const Args&... args) const {
    Walk walk(*this);
    const Entry* entries = live_.data();
    const std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i)
      if (!entries[i].removed) entries[i].fn(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    Fn fn;
    bool removed;
  };
  struct Walk {
    explicit Walk(const ListenerList& l) : list(l) { ++list.calling_; }
    ~Walk() {
      --list.calling_;
      list.settleIfIdle();
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    const ListenerList& list;
  };

  void copyFrom(const ListenerList& other) {
    for (const auto* list : {&other.live_, &other.added_})
      for (const Entry& e : *list)
        if (!e.removed) add(e.fn);
  }
  void settleIfIdle() const {
    if (calling_ > 0) return;
    if (removed_ > 0) {
      std::erase_if(live_, [](const Entry& e) { return e.removed; });
      std::erase_if(added_, [](const Entry& e) { return e.removed; });
      removed_ = 0;
    }
    if (!added_.empty()) {
      for (Entry& e : added_) live_.push_back(std::move(e));
      added_.clear();
    }
  }

  // Mutable: a call (const) settles the changes made during it.
  mutable std::vector<Entry> live_;
  mutable std::vector<Entry> added_;
  mutable std::size_t removed_ = 0;
  mutable int calling_ = 0;
  ListenerId lastId_ = 0;
};

// Bindings added while the event runs (a bound operation that binds more)
// take part from the next call; an event assigned over while it runs (a
// component replacing it) finishes that call on its old bindings.
class BindingList {
 public:
  BindingList() = default;
  BindingList(const BindingList& other) : live_(other.live_) {
    live_.insert(live_.end(), other.added_.begin(), other.added_.end());
  }
  BindingList& operator=(const BindingList& other) {
    if (this == &other) return *this;
    if (calling_ == 0) {
      live_ = other.live_;
      return *this;
    }
    std::vector<Binding> next = other.live_;
    next.insert(next.end(), other.added_.begin(), other.added_.end());
    retired_.push_back(std::move(live_));  // the running call still reads it
    live_.clear();
    added_ = std::move(next);
    return *this;
  }

  void add(Binding binding) {
    if (calling_ > 0) {
      added_.push_back(std::move(binding));
    } else {
      live_.push_back(std::move(binding));
    }
  }
  const std::vector<Binding>& live() const { return live_; }

  template <class F>
  void forEach(F&& fn) const {
    Walk walk(*this);
    const Binding* bindings = live_.data();
    const std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) fn(bindings[i]);
  }

 private:
  struct Walk {
    explicit Walk(const BindingList& l) : list(l) { ++list.calling_; }
    ~Walk() {
      if (--list.calling_ > 0) return;
      list.retired_.clear();
      for (Binding& b : list.added_) list.live_.push_back(std::move(b));
      list.added_.clear();
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    const BindingList& list;
  };

  mutable std::vector<Binding> live_;
  mutable std::vector<Binding> added_;
  mutable std::vector<std::vector<Binding>> retired_;
  mutable int calling_ = 0;
};

class SceneEvent {
 public:
  void invoke() const;
  void addBinding(Binding binding) { bindings_.add(std::move(binding)); }
  ListenerId addListener(std::function<void()> listener) { return listeners_.add(std::move(listener)); }
  void removeListener(ListenerId id) { listeners_.remove(id); }
  void removeAllListeners() { listeners_.clear(); }
  const std::vector<Binding>& bindings() const { return bindings_.live(); }
  std::size_t listenerCount() const { return listeners_.size(); }

 private:
  BindingList bindings_;
  ListenerList<> listeners_;
};

// An event that carries a value (slider moved, text changed, toggled).
template <class T>
class ValueEvent {
 public:
  void invoke(const T& value) const {
    bindings_.forEach([&](const Binding& b) {
      if (b.dynamic) {
        invokeBinding(b, value);
      } else {
        invokeBinding(b);
      }
    });
    listeners_.call(value);
  }
  void addBinding(Binding binding) { bindings_.add(std::move(binding)); }
  ListenerId addListener(std::function<void(const T&)> listener) {
    return listeners_.add(std::move(listener));
  }
  void removeListener(ListenerId id) { listeners_.remove(id); }
  void removeAllListeners() { listeners_.clear(); }
  const std::vector<Binding>& bindings() const { return bindings_.live(); }
  std::size_t listenerCount() const { return listeners_.size(); }

 private:
  BindingList bindings_;
  ListenerList<const T&> listeners_;
};

}  // namespace boleia
