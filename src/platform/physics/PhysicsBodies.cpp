// Bodies: a RigidBody's Bullet body built from its solid parts and its
// fields, and the calls a body makes on the world (velocity, forces,
// kinematic moves, sleep).
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"

namespace boleia {

// Takes the body out of the Bullet world but keeps the btRigidBody object. The inBullet flag makes
// a second call do nothing.
void PhysicsWorld::Impl::dropBody(BodyProxy& b) {
  if (b.body && b.inBullet) dynamics->removeRigidBody(b.body.get());
  b.inBullet = false;
}

// Makes the Bullet body afresh from the RigidBody's fields, its solid colliders and the object's
// current pose. The velocities are read first, so that they carry over to the new body.
void PhysicsWorld::Impl::buildBody(BodyProxy& b) {
  RigidBody& rb = *b.rb;
  const Transform& t = rb.gameObject().transform();
  glm::vec3 v = rb.velocity_, w = rb.angularVelocity_;
  if (b.inBullet && b.kinematic && !rb.isKinematic) {
    // Let go by a kinematic mover: it starts from rest.
    v = w = glm::vec3(0.f);
    rb.velocity_ = rb.angularVelocity_ = glm::vec3(0.f);
  }
  // Has to happen before b.body is replaced further down, because the Bullet world holds a plain
  // pointer to the old one.
  dropBody(b);
  // Solid parts in registration order.
  b.colliders.clear();
  for (ColliderProxy* c : colliders)
    if (!c->dead && c->body == &b) b.colliders.push_back(c);
  const glm::vec3 pos = t.position();
  const glm::quat rot = t.rotation();
  const glm::quat inv = glm::inverse(rot);
  // An automatic centre of mass is taken at the object's origin; a chosen one is scaled with the
  // object.
  b.com = rb.automaticCenterOfMass ? glm::vec3(0.f) : rb.centerOfMass * t.lossyScale();
  btCollisionShape* shape = nullptr;
  b.compound.reset();
  // A single collider on the body's own object, with no offset and no shifted centre of mass, can
  // lend its shape directly. Anything else needs a compound, since Bullet puts a body's origin at
  // its centre of mass and the parts must be placed around that.
  if (b.colliders.size() == 1 && b.colliders[0]->c->gameObject().transform().position() == pos &&
      glm::all(glm::equal(b.colliders[0]->desc.center, glm::vec3(0.f))) && b.com == glm::vec3(0.f) &&
      &b.colliders[0]->c->gameObject() == &rb.gameObject()) {
    shape = b.colliders[0]->shape.get();
    b.colliders[0]->childIndex = 0;
    b.colliders[0]->localPos = glm::vec3(0.f);
    b.colliders[0]->localRot = glm::quat(1, 0, 0, 0);
  } else if (!b.colliders.empty()) {
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.colliders.size()));
    int index = 0;
    for (ColliderProxy* c : b.colliders) {
      const Transform& ct = c->c->gameObject().transform();
      c->localPos = inv * (ct.position() + ct.rotation() * c->desc.center - pos);
      c->localRot = inv * ct.rotation();
      c->childIndex = index++;
      // Children are placed relative to the centre of mass: a part 2 m along x with the centre of
      // mass at 0.5 m goes in at 1.5 m. The compound only points to the child shapes, which stay
      // owned by their collider proxies.
      b.compound->addChildShape(bt(c->localPos - b.com, c->localRot), c->shape.get());
    }
    shape = b.compound.get();
  } else {
    if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
    shape = b.empty.get();
  }
  const bool kinematic = rb.isKinematic;
  // Bullet reads zero mass as immovable, so a dynamic body keeps at least a tiny one.
  const float mass = kinematic ? 0.f : std::max(rb.mass, 1e-4f);
  btVector3 inertia(0, 0, 0);
  if (mass > 0 && !b.colliders.empty()) shape->calculateLocalInertia(mass, inertia);
  // With no shape to compute inertia from, a tenth of the mass is used on each axis, so a 10 kg
  // body gets 1. Zero would stop torques from turning it.
  if (mass > 0 && b.colliders.empty()) inertia = btVector3(mass, mass, mass) * 0.1f;
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  // Bullet's transform is the pose of the centre of mass, not that of the object's origin.
  info.m_startWorldTransform = bt(pos + rot * b.com, rot);
  if (!b.colliders.empty()) {
    // The first collider in registration order speaks for the whole body in friction, bounciness
    // and layer.
    info.m_friction = b.colliders[0]->c->friction;
    info.m_restitution = b.colliders[0]->c->bounciness;
  }
  b.body = std::make_unique<btRigidBody>(info);
  b.owner.body = &b;
  b.owner.collider = nullptr;
  b.owner.layer = b.colliders.empty() ? 0 : std::clamp(b.colliders[0]->c->layer, 0, 31);
  b.owner.moving = true;
  // Points into b itself, so the proxy must keep its address while the body lives.
  b.body->setUserPointer(&b.owner);
  if (kinematic) {
    b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.body->setActivationState(DISABLE_DEACTIVATION);
  }
  // Comes before the velocities, which are multiplied by the factors set here, and before
  // addRigidBody(), which gives the body the world's gravity unless its flag says otherwise.
  applyFields(b, true);
  b.body->setLinearVelocity(kinematic ? btVector3(0, 0, 0) : bt(v) * b.body->getLinearFactor());
  b.body->setAngularVelocity(kinematic ? btVector3(0, 0, 0) : bt(w) * b.body->getAngularFactor());
  dynamics->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  b.inBullet = true;
  b.syncedPos = pos;
  b.syncedRot = rot;
  // Current and previous pose start out equal, so a rebuild does not look like a movement.
  rb.position_ = rb.previousPosition_ = pos;
  rb.rotation_ = rb.previousRotation_ = rot;
  b.dirty = false;
}

// Copies the fields that differ from the values cached in b to the live body. A changed mass or
// kinematic state returns true with nothing copied, meaning the body must be rebuilt; `force`
// skips that test and copies regardless of the cache.
bool PhysicsWorld::Impl::applyFields(BodyProxy& b, bool force) {
  RigidBody& rb = *b.rb;
  if (!force && (rb.isKinematic != b.kinematic || rb.mass != b.mass)) return true;
  btRigidBody& body = *b.body;
  b.kinematic = rb.isKinematic;
  b.mass = rb.mass;
  if (force || rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    // Bullet's damping is the share of velocity lost per second, so this turns drag into
    // exponential decay. A drag of 1 gives about 0.63, leaving about 37% of the speed after one
    // second.
    body.setDamping(1.f - std::exp(-std::max(rb.drag, 0.f)), 1.f - std::exp(-std::max(rb.angularDrag, 0.f)));
  }
  if (force || rb.useGravity != b.gravity) {
    b.gravity = rb.useGravity;
    body.setFlags(rb.useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // The flag only governs what the world hands out later; the gravity already stored in the body
    // has to be replaced as well.
    body.setGravity(rb.useGravity ? dynamics->getGravity() : btVector3(0, 0, 0));
  }
  if (force || rb.constraints != b.constraints) {
    b.constraints = rb.constraints;
    const int k = rb.constraints;
    body.setLinearFactor(btVector3(k & kFreezePositionX ? 0.f : 1.f, k & kFreezePositionY ? 0.f : 1.f,
                                   k & kFreezePositionZ ? 0.f : 1.f));
    body.setAngularFactor(btVector3(k & kFreezeRotationX ? 0.f : 1.f, k & kFreezeRotationY ? 0.f : 1.f,
                                    k & kFreezeRotationZ ? 0.f : 1.f));
    // The factors act on forces and impulses, not on speed the body already has, so motion along a
    // newly frozen axis is removed here.
    if (k & kFreezePosition) body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    if (k & kFreezeRotation) body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
  }
  if (!rb.isKinematic && (force || rb.sleepThreshold != b.sleep)) {
    b.sleep = rb.sleepThreshold;
    if (rb.sleepThreshold <= 0) {
      body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      // Bullet's plain setActivationState() does not leave DISABLE_DEACTIVATION, hence the forced
      // change.
      if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
      body.setSleepingThresholds(rb.sleepThreshold, rb.sleepThreshold);
    }
  }
  return false;
}

void PhysicsWorld::Impl::buildBodyChecked(BodyProxy& b) {
  buildBody(b);
  // Joints on a rebuilt body are made again.
  for (JointProxy* j : joints)
    if (j->a == &b || j->b == &b || !j->constraint) {
      dropJoint(*j);
      j->dirty = true;
      anyDirty = true;
    }
}

// ---- what bodies call ----

void PhysicsWorld::applyVelocity(RigidBody& rb) {
  BodyProxy* b = impl_->proxyOf(rb);
  if (!b) return;
  // Taken at the next step, after any change of the body's constraints.
  b->velocityPending = true;
  // The live body gets the velocity at once too. An impulse before the next step would otherwise
  // add to the old velocity, and applyForce() would copy that result back over the new one.
  if (!b->body || b->kinematic) return;
  b->body->setLinearVelocity(bt(rb.velocity_));
  b->body->setAngularVelocity(bt(rb.angularVelocity_));
  b->body->activate(true);
}

void PhysicsWorld::applyForce(RigidBody& rb, const glm::vec3& force, const glm::vec3* worldPoint,
                              ForceMode mode) {
  BodyProxy* b = impl_->proxyOf(rb);
  if (!b || !b->body || b->kinematic) return;
  btRigidBody& body = *b->body;
  const float mass = body.getInvMass() > 0 ? 1.f / body.getInvMass() : 0.f;
  btVector3 f = bt(force);
  // Bullet wants the point as an offset from the centre of mass, in world axes.
  const btVector3 rel = worldPoint ? bt(*worldPoint) - body.getCenterOfMassPosition() : btVector3(0, 0, 0);
  // An acceleration or a velocity change is given per unit of mass.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass;
  const bool impulse = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
  if (impulse) {
    worldPoint ? body.applyImpulse(f, rel) : body.applyCentralImpulse(f);
  } else {
    worldPoint ? body.applyForce(f, rel) : body.applyCentralForce(f);
  }
  body.activate();
  // Impulses change the velocity immediately, so the component's copy is refreshed. Forces only
  // add up until the step and leave nothing to read back yet.
  if (impulse) {
    rb.velocity_ = gl(body.getLinearVelocity());
    rb.angularVelocity_ = gl(body.getAngularVelocity());
  }
}

void PhysicsWorld::applyTorque(RigidBody& rb, const glm::vec3& torque, ForceMode mode) {
  BodyProxy* b = impl_->proxyOf(rb);
  if (!b || !b->body || b->kinematic) return;
  btRigidBody& body = *b->body;
  btVector3 t = bt(torque);
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
    // Angular acceleration: scale by the inertia in world axes.
    const btMatrix3x3& invI = body.getInvInertiaTensorWorld();
    t = invI.inverse() * t;
  }
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
    body.applyTorque(t);
  } else {
    body.applyTorqueImpulse(t);
    rb.angularVelocity_ = gl(body.getAngularVelocity());
  }
  body.activate();
}

void PhysicsWorld::kinematicTarget(RigidBody& rb, const glm::vec3* position, const glm::quat* rotation) {
  BodyProxy* b = impl_->proxyOf(rb);
  if (!b) return;
  if (!rb.isKinematic) {
    // A dynamic body is moved straight there, as a teleport.
    if (position) rb.gameObject().transform().setPosition(*position);
    if (rotation) rb.gameObject().transform().setRotation(*rotation);
    return;
  }
  // Position and rotation are kept apart, so a call that gives only one leaves the other's target
  // alone, and a later call replaces an earlier one.
  if (position) {
    b->hasTargetPos = true;
    b->targetPos = *position;
  }
  if (rotation) {
    b->hasTargetRot = true;
    b->targetRot = *rotation;
  }
}

bool PhysicsWorld::sleeping(const RigidBody& rb) const {
  const BodyProxy* b = impl_->proxyOf(rb);
  return b && b->body && !b->kinematic && b->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::wakeUp(RigidBody& rb) {
  if (BodyProxy* b = impl_->proxyOf(rb); b && b->body) b->body->activate(true);
}

// How heavy the body feels when pushed at a point along a direction: the inverse of 1/m plus the
// share that goes into turning. With 2 kg, a 1 m arm at right angles and an inverse inertia of 1,
// that is 1 / (0.5 + 1), about 0.67 kg. A push through the centre of mass gives the plain mass.
float RigidBody::effectiveMassAt(const glm::vec3& worldPoint, const glm::vec3& dir) const {
  const BodyProxy* p = proxy_.valid() ? world_->impl().proxyOf(*this) : nullptr;
  if (!p || !p->body || p->body->getInvMass() <= 0) return mass;
  const btRigidBody& body = *p->body;
  // A direction of no length falls back to straight up, as it cannot be normalized.
  const btVector3 d = bt(glm::length(dir) > 1e-9f ? glm::normalize(dir) : glm::vec3(0, 1, 0));
  const btVector3 r = bt(worldPoint) - body.getCenterOfMassPosition();
  const btVector3 rd = r.cross(d);
  const float inv = body.getInvMass() + (body.getInvInertiaTensorWorld() * rd).cross(r).dot(d);
  return inv > 0 ? 1.f / inv : mass;
}

bool RigidBody::isSleeping() const {
  PhysicsWorld* w = PhysicsWorld::find(engine());
  return w && w->sleeping(*this);
}

}  // namespace boleia
