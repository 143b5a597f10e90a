/*
 * Compares tags, then hands matching colliders' events to entered() or left().
 */
#include "world/TriggerZone.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"

namespace boleia {

void TriggerZone::onZoneEnter(Collider& other) {
  if (other.gameObject().compareTag(activatorTag())) entered();
}

void TriggerZone::onZoneExit(Collider& other) {
  // The tag is read afresh here, not remembered from entry.
  if (other.gameObject().compareTag(activatorTag())) left();
}

}  // namespace boleia
