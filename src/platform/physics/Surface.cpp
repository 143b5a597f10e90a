/*
 * Finds the surface tag under a point by walking a downward ray's hits, relying on them being
 * ordered nearest first.
 */
#include "platform/physics/Surface.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace boleia {

BOLEIA_COMPONENT(Surface) {
  t.field("kind", &Surface::kind);
  t.field("roughness", &Surface::roughness);
}

const Surface* Surface::under(const PhysicsWorld& world, const glm::vec3& point, float above, float below,
                              std::vector<RaycastHit>& hits, const Collider* self) {
  // With 1 above and 2 below, a point at height 10 is searched from 11 down to 8.
  world.raycastAll(point + glm::vec3(0.f, above, 0.f), {0.f, -1.f, 0.f}, above + below, hits, kAllLayers,
                   true);
  for (const RaycastHit& h : hits) {
    const Collider* c = h.collider;
    if (!c || c == self || c->attachedRigidBody()) continue;
    // A disabled Surface counts as none: a zone is then passed over, solid ground ends the search.
    if (const Surface* s = c->gameObject().getComponent<Surface>(); s && s->isActiveAndEnabled()) return s;
    if (!c->isTrigger) return nullptr;
  }
  return nullptr;
}

}  // namespace boleia
