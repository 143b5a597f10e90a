#pragma once
// Compile-time facts about component types, shared by GameObject and the
// type registry.

#include <cstdint>
#include <memory>
#include <type_traits>

#include "platform/core/Component.hpp"

namespace boleia {

class ComponentType;

template <class T>
struct TypeSlot {
  static inline const ComponentType* type = nullptr;
};
// The registered type of T; null for types that are not registered.
template <class T>
const ComponentType* typeOf() {
  return TypeSlot<T>::type;
}

// Which frame hooks a type overrides. The hooks must be public.
template <class T>
constexpr std::uint32_t hookMaskOf() {
  std::uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) m |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
  return m;
}

template <class T>
std::unique_ptr<Component> makeComponent() {
  return std::make_unique<T>();
}

}  // namespace boleia
