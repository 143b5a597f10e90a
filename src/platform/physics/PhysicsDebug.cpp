// Debug lists for the window's drawing (filled after a step while debug
// drawing is on: every collider's scaled shape and pose, and the step's
// contact points), and collider bounds.
#include "platform/core/GameObject.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"

namespace boleia {

void PhysicsWorld::Impl::debugCollect() {
  auto& shapes = world.debugShapes_;
  auto& points = world.debugContacts_;
  shapes.clear();
  points.clear();
  for (ColliderProxy* cp : colliders) {
    ColliderProxy& c = *cp;
    if (c.dead || (!c.object && !c.body)) continue;
    DebugShape s;
    s.shape = c.desc;
    s.trigger = c.trigger;
    btTransform x;
    if (c.object) {
      x = c.object->getWorldTransform();
    } else {
      const btRigidBody& body = *c.body->body;
      x = body.getWorldTransform() * bt(c.localPos - c.body->com, c.localRot);
      s.sleeping = !body.isActive();
    }
    s.position = gl(x.getOrigin());
    s.rotation = gl(x.getRotation());
    shapes.push_back(s);
  }
  const int n = dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      points.push_back({gl(pt.getPositionWorldOnB()), gl(pt.m_normalWorldOnB)});
    }
  }
}

// ---- collider bounds ----

namespace {
// A collider's world bounds as of the last step (zero when it has none).
void boundsOf(const ColliderProxy* p, btVector3& lo, btVector3& hi) {
  lo = hi = btVector3(0, 0, 0);
  if (p && p->object) {
    p->object->getCollisionShape()->getAabb(p->object->getWorldTransform(), lo, hi);
  } else if (p && p->body && p->body->body && p->shape) {
    const btTransform x = p->body->body->getWorldTransform() * bt(p->localPos - p->body->com, p->localRot);
    p->shape->getAabb(x, lo, hi);
  }
}
}  // namespace

const ColliderProxy* PhysicsWorld::Impl::proxyIn(Engine& engine, const Collider& c) {
  PhysicsWorld* w = c.proxy_.valid() ? PhysicsWorld::find(engine) : nullptr;
  return w ? w->impl().proxyOf(c) : nullptr;
}

glm::vec3 Collider::boundsMin() const {
  btVector3 lo, hi;
  boundsOf(PhysicsWorld::Impl::proxyIn(engine(), *this), lo, hi);
  return gl(lo);
}

glm::vec3 Collider::boundsMax() const {
  btVector3 lo, hi;
  boundsOf(PhysicsWorld::Impl::proxyIn(engine(), *this), lo, hi);
  return gl(hi);
}

std::uint64_t Collider::physicsId() const {
  const ColliderProxy* p = PhysicsWorld::Impl::proxyIn(engine(), *this);
  return p ? p->id : 0;
}

}  // namespace boleia
