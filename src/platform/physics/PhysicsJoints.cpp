// Joints: a Joint's Bullet constraint between its body and the connected
// one (or the world), made again when either body is rebuilt; hinge
// springs before each step, and joints that broke in it.
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"

namespace boleia {

// Takes the constraint out of Bullet's world before freeing it, since the world keeps only a raw
// pointer. Without a constraint it does nothing, so callers need not check first.
void PhysicsWorld::Impl::dropJoint(JointProxy& j) {
  if (j.constraint) dynamics->removeConstraint(j.constraint.get());
  j.constraint.reset();
}

// Builds the constraint from the joint's settings and the bodies' poses at this moment, so a
// rebuild takes the present pose as its reference. The dirty flag falls first: a joint that
// returns early waits until it is marked again and does not warn at every flush.
void PhysicsWorld::Impl::buildJoint(JointProxy& jp) {
  dropJoint(jp);
  jp.dirty = false;
  // A broken joint keeps no bodies (they may go while it stays).
  jp.a = jp.b = nullptr;
  Joint& j = *jp.j;
  if (j.broken_) return;
  auto* rbA = j.gameObject().getComponent<RigidBody>();
  BodyProxy* pa = rbA ? proxyOf(*rbA) : nullptr;
  jp.a = pa && !pa->dead ? pa : nullptr;
  RigidBody* rbB = j.connectedBody.get();
  BodyProxy* pb = rbB ? proxyOf(*rbB) : nullptr;
  jp.b = pb && !pb->dead ? pb : nullptr;
  if (!jp.a || !jp.a->body) {
    world.engine().log().warn("{}: a joint needs a rigid body on its object", j.gameObject().path());
    return;
  }
  btRigidBody& a = *jp.a->body;
  // Without a usable connected body the other side is Bullet's shared fixed body, which ties the
  // joint to the world. A joint whose connected body has left is rebuilt this way too.
  btRigidBody& b = jp.b && jp.b->body ? *jp.b->body : btTypedConstraint::getFixedBody();
  const Transform& t = j.gameObject().transform();
  // Joint frame in world space: at the anchor, axes from this object (the
  // hinge turns about the frame's Z, so Z is the hinge axis).
  glm::quat frameRot = t.rotation();
  if (auto* h = dynamic_cast<HingeJoint*>(&j)) {
    // An axis too short to normalize falls back to X, as dividing by a length near zero would
    // spoil the frame.
    glm::vec3 axis = glm::length(h->axis) > 1e-6f ? glm::normalize(h->axis) : glm::vec3(1, 0, 0);
    frameRot = t.rotation() * glm::quat(glm::vec3(0, 0, 1), axis);
  }
  const btTransform frameWorld = bt(t.transformPoint(j.anchor), frameRot);
  // One world frame is written in each body's own space, so both halves coincide now and the
  // solver starts with no error to correct.
  const btTransform inA = a.getWorldTransform().inverse() * frameWorld;
  const btTransform inB = b.getWorldTransform().inverse() * frameWorld;
  if (dynamic_cast<FixedJoint*>(&j)) {
    jp.constraint = std::make_unique<btFixedConstraint>(a, b, inA, inB);
  } else if (auto* h = dynamic_cast<HingeJoint*>(&j)) {
    auto hinge = std::make_unique<btHingeConstraint>(a, b, inA, inB, false);
    if (h->useLimits) hinge->setLimit(glm::radians(h->minAngle), glm::radians(h->maxAngle));
    jp.constraint = std::move(hinge);
  } else if (auto* c = dynamic_cast<ConfigurableJoint*>(&j)) {
    auto six = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, inA, inB);
    const std::int32_t lin[3] = {c->xMotion, c->yMotion, c->zMotion};
    const std::int32_t ang[3] = {c->angularXMotion, c->angularYMotion, c->angularZMotion};
    btVector3 lo, hi, alo, ahi;
    for (int i = 0; i < 3; ++i) {
      // Bullet locks an axis whose limits are equal and frees one whose lower limit is above its
      // upper. So kLocked gives 0 to 0, kLimited with linearLimit 0.5 gives -0.5 to 0.5, and the
      // remaining case gives 1 to -1.
      lo[i] = lin[i] == ConfigurableJoint::kLocked    ? 0.f
              : lin[i] == ConfigurableJoint::kLimited ? -c->linearLimit
                                                      : 1.f;
      hi[i] = lin[i] == ConfigurableJoint::kLocked    ? 0.f
              : lin[i] == ConfigurableJoint::kLimited ? c->linearLimit
                                                      : -1.f;
      alo[i] = ang[i] == ConfigurableJoint::kLocked ? 0.f : 1.f;
      ahi[i] = ang[i] == ConfigurableJoint::kLocked ? 0.f : -1.f;
      if (lin[i] != ConfigurableJoint::kLocked && c->linearSpring > 0) {
        six->enableSpring(i, true);
        six->setStiffness(i, c->linearSpring);
        six->setDamping(i, c->linearDamper);
        six->setEquilibriumPoint(i, 0.f);
      }
    }
    six->setLinearLowerLimit(lo);
    six->setLinearUpperLimit(hi);
    six->setAngularLowerLimit(alo);
    six->setAngularUpperLimit(ahi);
    jp.constraint = std::move(six);
  } else {
    return;
  }
  // Bullet compares impulses, so the force is multiplied by the step length: 500 with a step of
  // 0.02 gives a threshold of 10. An infinite force keeps Bullet's default, which does not break.
  if (std::isfinite(j.breakForce)) jp.constraint->setBreakingImpulseThreshold(j.breakForce * lastDt);
  dynamics->addConstraint(jp.constraint.get(), !j.enableCollision);
  a.activate(true);
}

void PhysicsWorld::Impl::driveHingeSprings() {
  for (JointProxy* j : joints) {
    auto* h = dynamic_cast<HingeJoint*>(j->j);
    if (!h || !h->useSpring || !j->constraint) continue;
    // The cast needs no check, because buildJoint gives a HingeJoint no other kind of constraint.
    auto* hinge = static_cast<btHingeConstraint*>(j->constraint.get());
    const float angle = hinge->getHingeAngle();
    btRigidBody& a = hinge->getRigidBodyA();
    btRigidBody& b = hinge->getRigidBodyB();
    // Column 2 is the joint frame's Z, which buildJoint laid along the hinge axis, here turned
    // into world space.
    const btVector3 axis =
        a.getWorldTransform().getBasis() * hinge->getFrameOffsetA().getBasis().getColumn(2);
    const float rel = (a.getAngularVelocity() - b.getAngularVelocity()).dot(axis);
    // With spring 10, damper 1, an angle 0.5 rad past the target and a relative spin of 0.2, the
    // torque is -5 - 0.2 = -5.2. Body A gets it and B its opposite.
    const float torque = -h->spring * (angle - glm::radians(h->targetAngle)) - h->damper * rel;
    a.applyTorque(axis * torque);
    b.applyTorque(-axis * torque);
    a.activate();
  }
}

// Bullet disables a constraint whose impulse passed the threshold, and that is the sign read here.
// While broken_ is set, buildJoint makes no new constraint.
void PhysicsWorld::Impl::breakJoints() {
  for (JointProxy* j : joints)
    if (j->constraint && !j->constraint->isEnabled()) {
      j->j->broken_ = true;
      dropJoint(*j);
    }
}

// ---- registration ----

void PhysicsWorld::add(Joint& j) {
  if (stepping_) {
    impl_->pending.push_back({Impl::Op::AddJoint, &j});
    return;
  }
  if (impl_->proxyOf(j)) return;
  const PhysicsHandle h = impl_->jointSlots.make();
  JointProxy& p = *impl_->jointSlots.get(h);
  p.j = &j;
  p.handle = h;
  j.proxy_ = h;
  impl_->joints.push_back(&p);
  impl_->anyDirty = true;
}

void PhysicsWorld::remove(Joint& j) {
  if (stepping_) {
    impl_->pending.push_back({Impl::Op::RemoveJoint, &j});
    return;
  }
  JointProxy* p = impl_->proxyOf(j);
  j.proxy_ = {};
  if (!p) return;
  // Only marked here; dropDead removes the constraint and frees the slot at the next flush.
  p->dead = true;
  impl_->anyDead = true;
}

void PhysicsWorld::markDirty(Joint& j) {
  JointProxy* p = impl_->proxyOf(j);
  if (!p) return;
  p->dirty = true;
  impl_->anyDirty = true;
}

}  // namespace boleia
