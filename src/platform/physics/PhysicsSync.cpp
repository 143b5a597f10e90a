// Transforms and the simulation: before a step, poses written to
// transforms since the last one are taken as teleports (velocity kept),
// kinematic targets and set velocities go in, and zones and static
// colliders that were moved follow; after it, moving bodies' transforms
// follow the simulation.
#include "platform/core/GameObject.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"

namespace boleia {

void PhysicsWorld::Impl::takeTransforms() {
  for (BodyProxy* bp : bodies) {
    BodyProxy& b = *bp;
    if (!b.body) continue;
    RigidBody& rb = *b.rb;
    if (applyFields(b, false)) {
      buildBodyChecked(b);
      continue;
    }
    const Transform& t = rb.gameObject().transform();
    const glm::vec3 pos = t.position();
    const glm::quat rot = t.rotation();
    btRigidBody& body = *b.body;
    if (pos != b.syncedPos || rot != b.syncedRot) {
      // A teleport: the pose is taken, velocities are kept.
      const btTransform to = bt(pos + rot * b.com, rot);
      body.setWorldTransform(to);
      body.setInterpolationWorldTransform(to);
      body.activate(true);
      dynamics->updateSingleAabb(&body);
      b.syncedPos = pos;
      b.syncedRot = rot;
      rb.previousPosition_ = pos;
      rb.previousRotation_ = rot;
    }
    if (b.kinematic && (b.hasTargetPos || b.hasTargetRot)) {
      const glm::vec3 p = b.hasTargetPos ? b.targetPos : pos;
      const glm::quat q = b.hasTargetRot ? b.targetRot : rot;
      body.setWorldTransform(bt(p + q * b.com, q));
      b.hasTargetPos = b.hasTargetRot = false;
    }
    if (b.velocityPending && !b.kinematic) {
      body.setLinearVelocity(bt(rb.velocity_) * body.getLinearFactor());
      body.setAngularVelocity(bt(rb.angularVelocity_) * body.getAngularFactor());
      body.activate(true);
    }
    b.velocityPending = false;
    b.preVelocity = gl(body.getLinearVelocity());
  }
  for (ColliderProxy* cp : colliders) {
    ColliderProxy& c = *cp;
    if (!c.object) continue;
    const Transform& t = c.c->gameObject().transform();
    const glm::vec3 pos = t.position();
    const glm::quat rot = t.rotation();
    if (pos == c.syncedPos && rot == c.syncedRot) continue;
    c.syncedPos = pos;
    c.syncedRot = rot;
    c.object->setWorldTransform(bt(pos + rot * c.desc.center, rot));
    dynamics->updateSingleAabb(c.object.get());
  }
}

namespace {

// The object goes where the simulation has its body, and that is the pose
// both last agreed on.
void takePose(BodyProxy& b, Transform& t, const glm::vec3& p, const glm::quat& q) {
  t.setPosition(p);
  t.setRotation(q);
  b.syncedPos = t.position();
  b.syncedRot = t.rotation();
}

}  // namespace

void PhysicsWorld::Impl::writeTransforms() {
  for (BodyProxy* bp : bodies) {
    BodyProxy& b = *bp;
    if (!b.body) continue;
    RigidBody& rb = *b.rb;
    btRigidBody& body = *b.body;
    rb.previousPosition_ = rb.position_;
    rb.previousRotation_ = rb.rotation_;
    rb.velocity_ = gl(body.getLinearVelocity());
    rb.angularVelocity_ = gl(body.getAngularVelocity());
    const btTransform& x = body.getWorldTransform();
    if (b.kinematic) {
      const glm::quat q = gl(x.getRotation());
      const glm::vec3 p = gl(x.getOrigin()) - q * b.com;
      if (p != b.syncedPos || q != b.syncedRot) takePose(b, rb.gameObject().transform(), p, q);
    } else if (body.isActive()) {
      const glm::quat q = glm::normalize(gl(x.getRotation()));
      takePose(b, rb.gameObject().transform(), gl(x.getOrigin()) - q * b.com, q);
    } else {
      continue;  // asleep: where it was, and was a step ago
    }
    rb.position_ = b.syncedPos;
    rb.rotation_ = b.syncedRot;
  }
}

void PhysicsWorld::moved(Collider& c) {
  ColliderProxy* p = impl_->proxyOf(c);
  if (!p || !p->object) return;
  const Transform& t = c.gameObject().transform();
  p->syncedPos = t.position();
  p->syncedRot = t.rotation();
  p->object->setWorldTransform(bt(p->syncedPos + p->syncedRot * p->desc.center, p->syncedRot));
  impl_->dynamics->updateSingleAabb(p->object.get());
}

}  // namespace boleia
