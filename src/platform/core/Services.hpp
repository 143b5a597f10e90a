#pragma once
// Engine-owned services reached by type: the ads service, the vehicle
// package and so on. One instance of each type per engine.

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace boleia {

class Services {
 public:
  template <class T>
  T& provide(std::shared_ptr<T> service) {
    T& ref = *service;
    map_[std::type_index(typeid(T))] = std::move(service);
    return ref;
  }
  template <class T>
  T* get() const {
    auto it = map_.find(std::type_index(typeid(T)));
    return it == map_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  // The service of type T goes (released when nobody else holds it).
  template <class T>
  void remove() {
    map_.erase(std::type_index(typeid(T)));
  }
  // Shared ownership, for a service that must outlive another (null when absent).
  template <class T>
  std::shared_ptr<T> share() const {
    auto it = map_.find(std::type_index(typeid(T)));
    return it == map_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
  }
  void clear() { map_.clear(); }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> map_;
};

}  // namespace boleia
