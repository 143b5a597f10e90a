#include "vehicle/GroundSurface.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Surface.hpp"

namespace boleia {

BOLEIA_COMPONENT(GroundSurface) {
  t.field("kind", &GroundSurface::kind);
  t.field("roughness", &GroundSurface::roughness);
  t.field("reach", &GroundSurface::reach);
}

void GroundSurface::update() {
  const PhysicsWorld* world = PhysicsWorld::find(engine());
  if (!world) return;
  // From a little over the body's origin, so a truck sunk into a thin zone
  // still finds it; the body itself is passed over (it moves).
  const Surface* s = Surface::under(*world, transform().position(), 0.5f, reach, hits_);
  if (!s) {
    kind.clear();
    roughness = 0.f;
    return;
  }
  if (kind != s->kind) kind = s->kind;
  roughness = s->roughness;
}

}  // namespace boleia
