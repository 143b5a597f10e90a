#pragma once
// The physics world of an engine, on Bullet (which only this folder's .cpp
// files see). Reached by components as PhysicsWorld::of(engine()); made on
// first use, it installs itself as the engine's physics step (fixed step,
// default 50 Hz, build setting "physicsStepHz").
//
// A step:
//   1. pending joins and leaves are applied; bodies whose colliders or fields
//      changed are rebuilt; poses written to transforms are taken (teleports)
//   2. wheel colliders cast and apply their forces
//   3. the simulation advances one fixed step
//   4. transforms of moving bodies follow the simulation
//   5. contacts are collected into a sorted set of pairs and compared with
//      the previous step's set: zone enter, stay (every step while inside)
//      and exit, and collision enter for new solid pairs, delivered to the
//      enabled components of both objects (and of the bodies' objects)
// Joining or leaving while a step runs (a hook switching an object off)
// waits for the end of the step. A collider that leaves while inside a
// zone gets its exit (and the zone hears it) when it leaves.
//
// Deterministic: pairs and bodies are kept in registration order, so the
// same scene and inputs give the same results on the same build.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsTypes.hpp"

namespace boleia {

class Engine;
class RigidBody;
class WheelCollider;
class Joint;
class CharacterMover;

// For the window's debug drawing (when enabled): every collider's shape
// and pose after the last step, and the contact points of that step.
struct DebugShape {
  ShapeDesc shape;          // sizes already scaled
  glm::vec3 position{0.f};  // world pose of the shape's centre
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  bool trigger = false;
  bool sleeping = false;
};
struct DebugContact {
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f, 1.f, 0.f};
};

struct PhysicsStats {
  std::uint64_t steps = 0;
  int bodies = 0;
  int colliders = 0;
  int zonePairs = 0;
  int solidPairs = 0;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The engine's world, made (and hooked to the engine) on first use.
  static PhysicsWorld& of(Engine& engine);
  // Null when nothing has made it yet.
  static PhysicsWorld* find(Engine& engine);

  Engine& engine() const { return engine_; }

  glm::vec3 gravity() const;
  void setGravity(const glm::vec3& g);

  // Layer matrix: whether colliders on layers a and b meet (default: all).
  void setLayerCollision(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;

  // ---- queries (triggers are skipped unless `hitTriggers`) ----
  bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
               std::uint32_t layerMask = kAllLayers, bool hitTriggers = false) const;
  // Every hit, nearest first; returns the count.
  int raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 std::vector<RaycastHit>& out, std::uint32_t layerMask = kAllLayers,
                 bool hitTriggers = false) const;
  // `staticOnly`: only colliders that belong to no rigid body (the buildings
  // and props a camera keeps clear of, not the trucks).
  bool sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                  RaycastHit& hit, std::uint32_t layerMask = kAllLayers, bool hitTriggers = false,
                  bool staticOnly = false) const;
  // Colliders overlapping the volume, in registration order.
  int overlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                    std::uint32_t layerMask = kAllLayers, bool hitTriggers = false) const;
  int overlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                 std::vector<Collider*>& out, std::uint32_t layerMask = kAllLayers,
                 bool hitTriggers = false) const;

  // ---- stepping ----
  // One fixed step (what the engine calls after the fixedUpdate hooks).
  void step(float dt);
  bool stepping() const { return stepping_; }
  // Applies pending joins, leaves and rebuilds now (queries do it too).
  void flush();
  // A hash of every body's pose and velocities, bit for bit.
  std::uint64_t stateHash() const;
  PhysicsStats stats() const;

  // ---- debug drawing ----
  void setDebugDraw(bool on) { debugDraw_ = on; }
  bool debugDraw() const { return debugDraw_; }
  const std::vector<DebugShape>& debugShapes() const { return debugShapes_; }
  const std::vector<DebugContact>& debugContacts() const { return debugContacts_; }

  // ---- registration (the components call these) ----
  void add(Collider& c);
  void remove(Collider& c);
  void add(RigidBody& b);
  void remove(RigidBody& b);
  void add(WheelCollider& w);
  void remove(WheelCollider& w);
  void add(Joint& j);
  void remove(Joint& j);
  void markDirty(Collider& c);
  void markDirty(Joint& j);
  // A member freed while still listed (no when-disabled hook ran): it is
  // dropped without any hook.
  void forget(Component& c);

  // ---- for bodies, wheels and the character mover ----
  void applyVelocity(RigidBody& b);
  void applyForce(RigidBody& b, const glm::vec3& force, const glm::vec3* worldPoint, ForceMode mode);
  void applyTorque(RigidBody& b, const glm::vec3& torque, ForceMode mode);
  void kinematicTarget(RigidBody& b, const glm::vec3* position, const glm::quat* rotation);
  bool sleeping(const RigidBody& b) const;
  void wakeUp(RigidBody& b);
  // Suspension ray: nearest solid hit that is not part of `ignore`.
  bool wheelCast(const glm::vec3& from, const glm::vec3& to, const RigidBody* ignore, std::uint32_t mask,
                 RaycastHit& hit) const;
  // Capsule sweep for the character mover: the fraction of the way it can go
  // before touching anything solid but itself, with the hit.
  bool sweepCapsule(const CharacterMover& who, float radius, float height, const glm::vec3& from,
                    const glm::vec3& to, RaycastHit& hit, float& fraction) const;
  // The mover's pose changed now (keeps its collider in step).
  void moved(Collider& c);

  // The world's insides, for this folder's own files (PhysicsWorldImpl.hpp).
  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  Engine& engine_;
  std::unique_ptr<Impl> impl_;
  bool stepping_ = false;
  bool debugDraw_ = false;
  std::vector<DebugShape> debugShapes_;
  std::vector<DebugContact> debugContacts_;
};

}  // namespace boleia
