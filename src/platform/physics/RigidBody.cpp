/*
 * Fronts the physics world for one body: calls are forwarded to the world while the body holds a
 * proxy, and the pose and velocity members are a local copy that queries read without touching
 * Bullet. Enabling asks the world to add the body, disabling asks it to remove it. Forces, moves
 * and wake-ups made without a proxy are dropped, while velocities are still remembered. Drawing
 * poses blend the last two steps by the engine's time.
 */
#include "platform/physics/RigidBody.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace boleia {

BOLEIA_COMPONENT(RigidBody) {
  t.field("mass", &RigidBody::mass);
  t.field("drag", &RigidBody::drag);
  t.field("angularDrag", &RigidBody::angularDrag);
  t.field("useGravity", &RigidBody::useGravity);
  t.field("isKinematic", &RigidBody::isKinematic);
  t.field("constraints", &RigidBody::constraints);
  t.field("interpolate", &RigidBody::interpolate);
  t.field("sleepThreshold", &RigidBody::sleepThreshold);
  t.field("automaticCenterOfMass", &RigidBody::automaticCenterOfMass);
  t.field("centerOfMass", &RigidBody::centerOfMass);
  t.op("freezeAll", &RigidBody::freezeAll);
  t.op("clearConstraints", &RigidBody::clearConstraints);
  t.op("wakeUp", &RigidBody::wakeUp);
}

// Goes by the proxy alone: `world_` means something only while the proxy is set, so the check must
// come first.
RigidBody::~RigidBody() {
  if (proxy_.valid()) world_->forget(*this);
}

void RigidBody::onEnable() {
  PhysicsWorld::of(engine()).add(*this);
}

void RigidBody::onDisable() {
  if (PhysicsWorld* w = PhysicsWorld::find(engine())) w->remove(*this);
}

// Stored before the proxy check, so velocity() returns the new value even for a body outside the
// world.
void RigidBody::setVelocity(const glm::vec3& v) {
  velocity_ = v;
  if (proxy_.valid()) world_->applyVelocity(*this);
}

void RigidBody::setAngularVelocity(const glm::vec3& av) {
  angularVelocity_ = av;
  if (proxy_.valid()) world_->applyVelocity(*this);
}

// Built from the last step's pose, not the transform's, so a teleport not yet taken does not show
// here; only the scale is read live.
glm::vec3 RigidBody::worldCenterOfMass() const {
  const glm::vec3 com = automaticCenterOfMass ? glm::vec3(0.f) : centerOfMass * transform().lossyScale();
  return position_ + rotation_ * com;
}

// Spin adds w x r: turning at (0, 2, 0) rad/s, a point 1 m along x from the centre gains (0, 0,
// -2) m/s.
glm::vec3 RigidBody::pointVelocity(const glm::vec3& worldPoint) const {
  return velocity_ + glm::cross(angularVelocity_, worldPoint - worldCenterOfMass());
}

void RigidBody::addForce(const glm::vec3& force, ForceMode mode) {
  if (proxy_.valid()) world_->applyForce(*this, force, nullptr, mode);
}

void RigidBody::addRelativeForce(const glm::vec3& localForce, ForceMode mode) {
  addForce(rotation_ * localForce, mode);
}

void RigidBody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
  if (proxy_.valid()) world_->applyForce(*this, force, &worldPoint, mode);
}

void RigidBody::addTorque(const glm::vec3& torque, ForceMode mode) {
  if (proxy_.valid()) world_->applyTorque(*this, torque, mode);
}

void RigidBody::addRelativeTorque(const glm::vec3& localTorque, ForceMode mode) {
  addTorque(rotation_ * localTorque, mode);
}

void RigidBody::movePosition(const glm::vec3& worldPosition) {
  if (proxy_.valid()) world_->kinematicTarget(*this, &worldPosition, nullptr);
}

void RigidBody::moveRotation(const glm::quat& worldRotation) {
  if (proxy_.valid()) world_->kinematicTarget(*this, nullptr, &worldRotation);
}

void RigidBody::wakeUp() {
  if (proxy_.valid()) world_->wakeUp(*this);
}

namespace {
// How far the engine's time is past the last step, as a fraction of a step.
float stepAlpha(const Engine& e) {
  // With a 0.02 s step, time 1.03 and last step 1.02 give 0.5. The clamp stops poses from running
  // past the last step.
  const Time& t = e.time();
  const double step = t.fixedDeltaTime();
  return static_cast<float>(std::clamp((t.time() - t.fixedTime()) / step, 0.0, 1.0));
}
}  // namespace

glm::vec3 RigidBody::interpolatedPosition() const {
  if (!interpolate) return position_;
  return glm::mix(previousPosition_, position_, stepAlpha(engine()));
}

glm::quat RigidBody::interpolatedRotation() const {
  if (!interpolate) return rotation_;
  return glm::slerp(previousRotation_, rotation_, stepAlpha(engine()));
}

float RigidBody::collisionImpulse(const Collision& collision) const {
  float reduced = mass;
  const RigidBody* other = collision.rigidBody;
  // Two 1000 kg bodies give 500 kg, so closing at 10 m/s yields 5000 N·s.
  if (other && !other->isKinematic && other->mass > 0.f) reduced = mass * other->mass / (mass + other->mass);
  const glm::vec3 dv = collision.relativeVelocity;
  // The absolute value makes the normal's direction irrelevant.
  const float closing =
      collision.contactCount > 0 ? std::fabs(glm::dot(dv, collision.contacts[0].normal)) : glm::length(dv);
  return reduced * closing;
}

}  // namespace boleia
