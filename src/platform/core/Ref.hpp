#pragma once
// Weak references to scene objects and components: they read as null once
// the target is destroyed. Event bindings, lookup caches and designer
// references (ObjectRef<> and ComponentRef<T> fields) hold these.

#include <memory>

namespace boleia {

// Owned by the target; cleared when the target goes away.
template <class Base>
class Liveness {
 public:
  explicit Liveness(Base* self) : cell_(std::make_shared<Base*>(self)) {}
  ~Liveness() { *cell_ = nullptr; }
  Liveness(const Liveness&) = delete;
  Liveness& operator=(const Liveness&) = delete;
  const std::shared_ptr<Base*>& cell() const { return cell_; }

 private:
  std::shared_ptr<Base*> cell_;
};

template <class T, class Base>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* target) {  // NOLINT(google-explicit-constructor)
    if (target) cell_ = target->liveness().cell();
  }
  T* get() const { return cell_ && *cell_ ? static_cast<T*>(*cell_) : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { cell_.reset(); }

 private:
  std::shared_ptr<Base*> cell_;
};

}  // namespace boleia
