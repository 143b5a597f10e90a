#pragma once
// A body moved by the physics world. Its colliders are on its object and its
// children (a child's own rigid body starts a body of its own). The object's
// transform follows the simulation after every step; a pose written to the
// transform directly is a teleport that the simulation takes before its
// next step, keeping the body's velocity. A kinematic body is moved only by
// its transform (teleports) or by movePosition / moveRotation (moves with a
// velocity that pushes dynamic bodies).
//
// Fields changed at run time (mass, drag, isKinematic, constraints, ...) are
// taken before the next step.

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.hpp"
#include "platform/physics/PhysicsTypes.hpp"

namespace boleia {

class PhysicsWorld;

class RigidBody : public Component {
 public:
  // Scene fields.
  float mass = 1.f;           // kg
  float drag = 0.f;           // linear damping per second
  float angularDrag = 0.05f;  // angular damping per second
  bool useGravity = true;
  bool isKinematic = false;
  std::int32_t constraints = kConstraintsNone;  // RigidBodyConstraints bits
  bool interpolate = false;                     // smooth poses between steps for drawing
  // Below this linear and angular speed (m/s, rad/s) a body may fall asleep;
  // 0 keeps it awake.
  float sleepThreshold = 0.05f;
  // Centre of mass in the object's space, used when `automaticCenterOfMass`
  // is off (else the object's origin, where the shapes are placed).
  bool automaticCenterOfMass = true;
  glm::vec3 centerOfMass{0.f};

  // Velocity of the centre of mass, world space, m/s.
  glm::vec3 velocity() const { return velocity_; }
  void setVelocity(const glm::vec3& v);
  // World space, rad/s.
  glm::vec3 angularVelocity() const { return angularVelocity_; }
  void setAngularVelocity(const glm::vec3& w);
  // Velocity of the body's material at a world point.
  glm::vec3 pointVelocity(const glm::vec3& worldPoint) const;
  glm::vec3 worldCenterOfMass() const;
  // How hard a collision struck this body: the pair's reduced mass (this
  // body's alone against a static or kinematic other) times the closing
  // speed along the first contact's normal (the whole relative speed when
  // there is no contact point), in N·s.
  float collisionImpulse(const Collision& collision) const;
  // The mass an impulse along `dir` at `worldPoint` meets (mass and
  // rotational inertia together); the body's mass before it is in the world.
  float effectiveMassAt(const glm::vec3& worldPoint, const glm::vec3& dir) const;

  void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(const glm::vec3& localTorque, ForceMode mode = ForceMode::Force);

  void setKinematic(bool kinematic) { isKinematic = kinematic; }
  void freezeAll() { constraints = kFreezeAll; }
  void clearConstraints() { constraints = kConstraintsNone; }

  // Kinematic moves: the body reaches the pose at the next step with the
  // velocity that takes it there.
  void movePosition(const glm::vec3& worldPosition);
  void moveRotation(const glm::quat& worldRotation);

  bool isSleeping() const;
  void wakeUp();

  // The pose of the last step, and between the last two steps for drawing
  // (as of the engine's time; the last pose when `interpolate` is off).
  glm::vec3 position() const { return position_; }
  glm::quat rotation() const { return rotation_; }
  glm::vec3 interpolatedPosition() const;
  glm::quat interpolatedRotation() const;

  bool inWorld() const { return proxy_.valid(); }

  ~RigidBody() override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsHandle proxy_;
  PhysicsWorld* world_ = nullptr;  // the world of proxy_ (read only while proxy_ is set)
  glm::vec3 velocity_{0.f};
  glm::vec3 angularVelocity_{0.f};
  glm::vec3 position_{0.f};
  glm::quat rotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 previousPosition_{0.f};
  glm::quat previousRotation_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace boleia
