// Wheels: registration, each wheel's body (found again only when bodies or
// wheels come or go, or a wheel is no longer under its body), and the
// pass before each step that lets every wheel cast and push its body.
#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"
#include "platform/physics/WheelCollider.hpp"

namespace boleia {

// Each wheel's body and how many wheels that body has, found again when
// bodies or wheels came or went, or a wheel was moved under another
// object (its body is no longer above it).
void PhysicsWorld::Impl::resolveWheels() {
  if (!wheelsDirty)
    for (WheelCollider* w : wheels) {
      if (!w->body_) continue;
      const GameObject* o = &w->gameObject();
      while (o && o != &w->body_->gameObject()) o = o->parent();
      if (!o) {
        wheelsDirty = true;
        break;
      }
    }
  if (!wheelsDirty) return;
  wheelsDirty = false;
  wheelCandidates.body = nullptr;
  for (BodyProxy* b : bodies) b->wheels.clear();
  for (WheelCollider* w : wheels) {
    w->body_ = w->attachedRigidBody();
    if (!w->body_) continue;
    if (BodyProxy* b = proxyOf(*w->body_)) b->wheels.push_back(w);
  }
  for (WheelCollider* w : wheels) {
    int n = 0;
    for (const WheelCollider* o : wheels) n += o->body_ == w->body_;
    w->bodyWheels_ = n;
  }
}

void PhysicsWorld::Impl::simulateWheels(float dt) {
  // The load each wheel carries is its body's share.
  resolveWheels();
  for (WheelCollider* w : wheels) {
    RigidBody* rb = w->body_;
    BodyProxy* b = rb ? proxyOf(*rb) : nullptr;
    if (!b || !b->body || rb->isKinematic || !w->isActiveAndEnabled()) {
      w->grounded_ = false;
      continue;
    }
    if (wheelCandidates.body != b || wheelCandidates.step != steps) gatherWheelCandidates(*b);
    w->simulate(world, dt, rb->mass / static_cast<float>(w->bodyWheels_));
  }
}

void PhysicsWorld::add(WheelCollider& w) {
  if (stepping_) {
    impl_->pending.push_back({Impl::Op::AddWheel, &w});
    return;
  }
  if (w.registered_) return;
  w.registered_ = true;
  impl_->wheels.push_back(&w);
  impl_->wheelsDirty = true;
}

void PhysicsWorld::remove(WheelCollider& w) {
  if (stepping_) {
    impl_->pending.push_back({Impl::Op::RemoveWheel, &w});
    return;
  }
  if (!w.registered_) return;
  w.registered_ = false;
  std::erase(impl_->wheels, &w);
  impl_->wheelsDirty = true;
}

}  // namespace boleia
