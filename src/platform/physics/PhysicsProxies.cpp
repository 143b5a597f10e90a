// Joining and leaving: collider and body proxies are made in their slots
// when their components join, marked dead when they leave, and dropped
// (their slots freed) at the next flush. Asked while the world steps, joins
// and leaves wait in `pending` until the step ends.
#include <algorithm>

#include "platform/physics/CharacterMover.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"
#include "platform/physics/WheelCollider.hpp"

namespace boleia {

// Turns the flags set by joins, leaves and edits into Bullet objects. The stages feed each other:
// the placement check marks colliders, dropDead marks whatever lost a partner, and the last loops
// build what is marked. Joints come last because buildJoint needs the finished btRigidBody of each
// side.
void PhysicsWorld::Impl::flush() {
  if (placementDirty) {
    placementDirty = false;
    for (ColliderProxy* c : colliders) {
      if (c->dead || c->mover) continue;
      BodyProxy* now = findBody(*c->c);
      // A collider with its own object has no c->body, so its owner tells which body it was last
      // placed under.
      BodyProxy* was = c->body ? c->body : c->owner.body;
      if (now != was) c->dirty = true;
    }
    anyDirty = true;
  }
  if (anyDead) {
    anyDead = false;
    dropDead();
  }
  if (!anyDirty) return;
  // Cleared before the loops, so a mark made while building survives for the next flush.
  anyDirty = false;
  for (ColliderProxy* c : colliders)
    if (c->dirty) placeCollider(*c);
  for (BodyProxy* b : bodies)
    if (b->dirty) buildBodyChecked(*b);
  for (JointProxy* j : joints)
    if (j->dirty) buildJoint(*j);
}

void PhysicsWorld::Impl::dropDead() {
  // Joints first (they point at bodies), then bodies, then colliders.
  std::erase_if(joints, [&](JointProxy* j) {
    if (!j->dead) return false;
    dropJoint(*j);
    jointSlots.release(j->handle);
    return true;
  });
  // A live joint must let go of a dying body before dropBody, because its constraint refers to
  // that btRigidBody. Marked dirty, it is built again later in the same flush.
  for (JointProxy* j : joints)
    if ((j->a && j->a->dead) || (j->b && j->b->dead)) {
      dropJoint(*j);
      j->dirty = true;
      anyDirty = true;
    }
  for (BodyProxy* b : bodies)
    if (b->dead) dropBody(*b);
  for (ColliderProxy* c : colliders)
    if (c->dead) {
      dropColliderObject(*c);
      // The surviving body still has the dead collider's shape among its parts, so it has to be
      // rebuilt without it.
      if (c->body && !c->body->dead) c->body->dirty = true;
      anyDirty = true;
    }
  // Bodies that lost parts are rebuilt below, before the shapes go.
  for (ColliderProxy* c : colliders)
    if (!c->dead && c->body && c->body->dead) {
      c->body = nullptr;
      c->dirty = true;
    }
  for (ColliderProxy* c : colliders)
    if (!c->dead && c->owner.body && c->owner.body->dead) {
      c->owner.body = nullptr;
      c->dirty = true;
    }
  for (BodyProxy* b : bodies)
    if (!b->dead && b->dirty) buildBodyChecked(*b);
  // Slots are released last, since the loops above still read the dead flags through these
  // pointers.
  std::erase_if(colliders, [&](ColliderProxy* c) {
    if (!c->dead) return false;
    colliderSlots.release(c->handle);
    return true;
  });
  std::erase_if(bodies, [&](BodyProxy* b) {
    if (!b->dead) return false;
    bodySlots.release(b->handle);
    return true;
  });
}

// Replays the queued joins and leaves through the public calls. stepping_ must be false by now,
// otherwise each call would queue itself again and the loop would not end.
void PhysicsWorld::Impl::runPending() {
  // Index loop: a leave may run hooks that queue more (they run now).
  for (std::size_t i = 0; i < pending.size(); ++i) {
    // A copy, because a push_back during the call may move the vector's storage.
    Pending p = pending[i];
    Component* who = p.who.get();
    // The component may have gone since it was queued; its entry is then skipped.
    if (!who) continue;
    switch (p.op) {
      case Op::AddCollider:
        world.add(static_cast<Collider&>(*who));
        break;
      case Op::RemoveCollider:
        world.remove(static_cast<Collider&>(*who));
        break;
      case Op::AddBody:
        world.add(static_cast<RigidBody&>(*who));
        break;
      case Op::RemoveBody:
        world.remove(static_cast<RigidBody&>(*who));
        break;
      case Op::AddWheel:
        world.add(static_cast<WheelCollider&>(*who));
        break;
      case Op::RemoveWheel:
        world.remove(static_cast<WheelCollider&>(*who));
        break;
      case Op::AddJoint:
        world.add(static_cast<Joint&>(*who));
        break;
      case Op::RemoveJoint:
        world.remove(static_cast<Joint&>(*who));
        break;
    }
  }
  pending.clear();
}

// ---- registration ----

void PhysicsWorld::add(Collider& c) {
  if (stepping_) {
    impl_->pending.push_back({Impl::Op::AddCollider, &c});
    return;
  }
  if (impl_->proxyOf(c)) return;
  const PhysicsHandle h = impl_->colliderSlots.make();
  ColliderProxy& p = *impl_->colliderSlots.get(h);
  p.c = &c;
  p.handle = h;
  // Colliders and bodies draw from one counter, so no two share an id, and overlap() can sort by
  // id to list colliders in the order they joined.
  p.id = ++impl_->nextId;
  p.mover = dynamic_cast<CharacterMover*>(&c) != nullptr;
  c.proxy_ = h;
  // The list keeps a raw pointer, so a proxy must stay at its address until its slot is released.
  impl_->colliders.push_back(&p);
  impl_->anyDirty = true;
}

void PhysicsWorld::remove(Collider& c) {
  if (stepping_) {
    impl_->pending.push_back({Impl::Op::RemoveCollider, &c});
    return;
  }
  ColliderProxy* p = impl_->proxyOf(c);
  c.proxy_ = {};
  if (!p) return;
  impl_->leavePairs(*p);
  // Marked dead only after leavePairs, so a flush reached from that call cannot release the slot p
  // points to.
  p->dead = true;
  impl_->anyDead = true;
}

void PhysicsWorld::add(RigidBody& b) {
  if (stepping_) {
    impl_->pending.push_back({Impl::Op::AddBody, &b});
    return;
  }
  if (impl_->proxyOf(b)) return;
  const PhysicsHandle h = impl_->bodySlots.make();
  BodyProxy& p = *impl_->bodySlots.get(h);
  p.rb = &b;
  p.handle = h;
  p.id = ++impl_->nextId;
  b.proxy_ = h;
  b.world_ = this;
  impl_->bodies.push_back(&p);
  // Colliders that joined earlier may belong to this body now, so the next flush looks up the body
  // of each again.
  impl_->placementDirty = true;
  impl_->wheelsDirty = true;
  impl_->anyDirty = true;
}

void PhysicsWorld::remove(RigidBody& b) {
  if (stepping_) {
    impl_->pending.push_back({Impl::Op::RemoveBody, &b});
    return;
  }
  BodyProxy* p = impl_->proxyOf(b);
  b.proxy_ = {};
  if (!p) return;
  p->dead = true;
  impl_->anyDead = true;
  impl_->placementDirty = true;
  impl_->wheelsDirty = true;
}

void PhysicsWorld::markDirty(Collider& c) {
  ColliderProxy* p = impl_->proxyOf(c);
  if (!p) return;
  p->dirty = true;
  impl_->anyDirty = true;
}

// Cuts a component out at once, even during a step, where remove would queue the request. It runs
// no leavePairs, and Bullet objects still wait for dropDead. A component that is not registered
// matches no branch.
void PhysicsWorld::forget(Component& comp) {
  Impl& m = *impl_;
  std::erase_if(m.pending, [&](const Impl::Pending& p) { return p.who.get() == &comp; });
  if (auto* c = dynamic_cast<Collider*>(&comp); c && m.proxyOf(*c)) {
    ColliderProxy* p = m.proxyOf(*c);
    // Pairs hold raw proxy pointers, so they must go before the slot is released.
    std::erase_if(m.previous, [&](const Pair& q) { return q.a == p || q.b == p; });
    std::erase_if(m.current, [&](const Pair& q) { return q.a == p || q.b == p; });
    p->dead = true;
    c->proxy_ = {};
    m.anyDead = true;
  } else if (auto* b = dynamic_cast<RigidBody*>(&comp); b && m.proxyOf(*b)) {
    m.proxyOf(*b)->dead = true;
    b->proxy_ = {};
    m.anyDead = true;
    m.placementDirty = true;
    m.wheelsDirty = true;
  } else if (auto* w = dynamic_cast<WheelCollider*>(&comp); w && w->registered_) {
    w->registered_ = false;
    std::erase(m.wheels, w);
    m.wheelsDirty = true;
  } else if (auto* j = dynamic_cast<Joint*>(&comp); j && m.proxyOf(*j)) {
    m.proxyOf(*j)->dead = true;
    j->proxy_ = {};
    m.anyDead = true;
  }
}

}  // namespace boleia
