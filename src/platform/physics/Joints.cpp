/*
 * Registers the scene fields of the three joint kinds and forwards their enable, disable, destroy
 * and change events to the engine's PhysicsWorld. No constraint is made here: a joint only hands
 * itself over, and proxy_ is its link to what the world keeps for it. The fields are plain data,
 * so code that edits a joint already in the world has to call jointChanged() afterwards.
 */
#include "platform/physics/Joints.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"

namespace boleia {

namespace {
// Holds the fields of the Joint base, so one added here appears in all three kinds.
template <class T>
void jointFields(TypeBuilder<T>& t) {
  t.field("connectedBody", &Joint::connectedBody);
  t.field("anchor", &Joint::anchor);
  t.field("breakForce", &Joint::breakForce);
  t.field("enableCollision", &Joint::enableCollision);
}
}  // namespace

BOLEIA_COMPONENT(FixedJoint) {
  jointFields(t);
}
BOLEIA_COMPONENT(HingeJoint) {
  jointFields(t);
  t.field("axis", &HingeJoint::axis);
  t.field("useLimits", &HingeJoint::useLimits);
  t.field("minAngle", &HingeJoint::minAngle);
  t.field("maxAngle", &HingeJoint::maxAngle);
  t.field("useSpring", &HingeJoint::useSpring);
  t.field("spring", &HingeJoint::spring);
  t.field("damper", &HingeJoint::damper);
  t.field("targetAngle", &HingeJoint::targetAngle);
}
BOLEIA_COMPONENT(ConfigurableJoint) {
  jointFields(t);
  t.field("xMotion", &ConfigurableJoint::xMotion);
  t.field("yMotion", &ConfigurableJoint::yMotion);
  t.field("zMotion", &ConfigurableJoint::zMotion);
  t.field("angularXMotion", &ConfigurableJoint::angularXMotion);
  t.field("angularYMotion", &ConfigurableJoint::angularYMotion);
  t.field("angularZMotion", &ConfigurableJoint::angularZMotion);
  t.field("linearLimit", &ConfigurableJoint::linearLimit);
  t.field("linearSpring", &ConfigurableJoint::linearSpring);
  t.field("linearDamper", &ConfigurableJoint::linearDamper);
}

void Joint::jointChanged() {
  if (PhysicsWorld* w = PhysicsWorld::find(engine())) w->markDirty(*this);
}

Joint::~Joint() {
  // A joint without a valid handle has no registration to forget.
  if (proxy_.valid())
    if (PhysicsWorld* w = PhysicsWorld::find(engine())) w->forget(*this);
}

void Joint::onEnable() {
  PhysicsWorld::of(engine()).add(*this);
}

void Joint::onDisable() {
  if (PhysicsWorld* w = PhysicsWorld::find(engine())) w->remove(*this);
}

}  // namespace boleia
