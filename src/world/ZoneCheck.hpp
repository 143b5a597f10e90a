#pragma once
// The scene check shared by the zone components: their object needs a
// trigger collider, or the zone events never come.

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/physics/Collider.hpp"

namespace boleia {

inline void checkZone(const Component& c, ComponentCheck& k) {
  std::vector<Collider*> colliders;
  c.gameObject().getComponents(colliders);
  for (const Collider* col : colliders)
    if (col->isTrigger) return;
  k.warning("", "its object has no trigger collider (isTrigger): no zone event will reach it");
}

}  // namespace boleia
