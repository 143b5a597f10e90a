#pragma once
// The physics world's insides, shared by the folder's own .cpp files only
// (it includes Bullet). The proxies the world keeps for its members, the
// small records of a step, and PhysicsWorld::Impl. Which file does what:
//
//   PhysicsWorld.cpp    the world itself: making it, gravity, layers, the
//                       step in order, the state hash and the counts
//   PhysicsProxies.cpp  joining and leaving (collider and body proxies, the
//                       queue while stepping, forget) and the flush
//   PhysicsShapes.cpp   a collider's scaled shape and its placement (part
//                       of a body, or an object of its own)
//   PhysicsBodies.cpp   building a body from its parts and fields, and the
//                       calls bodies make (forces, velocity, sleep)
//   PhysicsSync.cpp     transforms into the simulation and back
//   PhysicsContacts.cpp the zone dispatcher (box pairs), the step's pair
//                       list and its delivery (zone, collision hooks)
//   PhysicsQueries.cpp  rays, sweeps, overlaps and the wheels' cast
//   PhysicsWheels.cpp   wheel registration, their bodies, the wheel pass
//   PhysicsJoints.cpp   joint proxies and constraints, hinge springs
//   PhysicsDebug.cpp    the debug lists and collider bounds

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Collider.hpp"
#include "platform/physics/Joints.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/ProxySlots.hpp"
#include "platform/physics/RigidBody.hpp"

namespace boleia {

class GameObject;
class WheelCollider;

// ---- proxies ------------------------------------------------------------------

struct BodyProxy;
struct ColliderProxy;

// What a Bullet collision object's user pointer leads to.
struct Owner {
  BodyProxy* body = nullptr;          // the body it belongs to (grouping), if any
  ColliderProxy* collider = nullptr;  // null for a body's own object
  std::int32_t layer = 0;
  bool moving = false;
};

struct ColliderProxy {
  Collider* c = nullptr;
  PhysicsHandle handle;
  std::uint64_t id = 0;  // registration number: orders pairs
  bool dead = false;
  bool dirty = true;  // shape or placement to (re)build
  BodyProxy* body = nullptr;
  bool trigger = false;
  bool mover = false;
  int childIndex = -1;      // in the body's compound, solid colliders only
  ShapeDesc desc;           // scaled
  glm::vec3 localPos{0.f};  // shape pose in the body's object space (solid body parts)
  glm::quat localRot{1.f, 0.f, 0.f, 0.f};
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::vector<btVector3> meshVertices;
  std::vector<int> meshIndices;
  std::vector<float> heightData;              // a heightfield's copy: Bullet reads it in place
  std::unique_ptr<btCollisionObject> object;  // own object: static, trigger or mover
  Owner owner;
  glm::vec3 syncedPos{std::numeric_limits<float>::quiet_NaN()};
  glm::quat syncedRot{1.f, 0.f, 0.f, 0.f};
};

struct BodyProxy {
  RigidBody* rb = nullptr;
  PhysicsHandle handle;
  std::uint64_t id = 0;  // registration number: in the state hash
  bool dead = false;
  bool dirty = true;
  std::vector<ColliderProxy*> colliders;  // solid parts, child order
  std::vector<WheelCollider*> wheels;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
  std::unique_ptr<btRigidBody> body;
  Owner owner;
  glm::vec3 com{0.f};  // centre of mass in the object's space (unscaled offset)
  // Fields as last applied.
  float mass = -1, drag = -1, angularDrag = -1, sleep = -1;
  bool gravity = true, kinematic = false;
  std::int32_t constraints = -1;
  // Pose as last written to (or read from) the transform.
  glm::vec3 syncedPos{std::numeric_limits<float>::quiet_NaN()};
  glm::quat syncedRot{1.f, 0.f, 0.f, 0.f};
  bool velocityPending = false;
  bool hasTargetPos = false, hasTargetRot = false;
  glm::vec3 targetPos{0.f};
  glm::quat targetRot{1.f, 0.f, 0.f, 0.f};
  glm::vec3 preVelocity{0.f};
  bool inBullet = false;
};

struct JointProxy {
  Joint* j = nullptr;
  PhysicsHandle handle;
  bool dead = false;
  bool dirty = true;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyProxy* a = nullptr;
  BodyProxy* b = nullptr;
};

// ---- conversions and lookups ----------------------------------------------------

inline btVector3 bt(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
inline glm::vec3 gl(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion bt(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline glm::quat gl(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform bt(const glm::vec3& p, const glm::quat& q) {
  return btTransform(bt(q), bt(p));
}

inline Owner* ownerOf(const btCollisionObject* o) {
  return o ? static_cast<Owner*>(o->getUserPointer()) : nullptr;
}

// The collider a contact or hit on `o` means (child `index` of a compound body).
inline ColliderProxy* colliderOf(const btCollisionObject* o, int index) {
  Owner* w = ownerOf(o);
  if (!w) return nullptr;
  if (w->collider) return w->collider;
  BodyProxy* b = w->body;
  if (!b || b->colliders.empty()) return nullptr;
  if (b->compound && index >= 0 && index < static_cast<int>(b->colliders.size())) return b->colliders[index];
  return b->colliders.front();
}

// ---- a step's records -------------------------------------------------------------

// Two colliders that touch (or overlap, for a zone), the lower
// registration number first.
struct Pair {
  std::uint64_t idA = 0, idB = 0;
  ColliderProxy* a = nullptr;
  ColliderProxy* b = nullptr;
  bool zone = false;
  bool operator<(const Pair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
  bool same(const Pair& o) const { return idA == o.idA && idB == o.idB; }
};

struct StepContact {
  std::uint64_t idA = 0, idB = 0;
  glm::vec3 point{0.f};
  glm::vec3 normalOnB{0.f};  // from B towards A
  float distance = 0;
};

// Bullet's broadphase asks this whether two objects may meet: one of them
// moves, they are not parts of one body, and their layers meet.
class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const std::uint32_t* matrix) : matrix_(matrix) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const Owner* a = ownerOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Owner* b = ownerOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return false;
    if (!a->moving && !b->moving) return false;
    if (a->body && a->body == b->body) return false;
    return (matrix_[a->layer & 31] & layerBit(b->layer)) != 0;
  }

 private:
  const std::uint32_t* matrix_;
};

// Pairs with a zone need no contact points, only whether they overlap. When
// both sides are boxes (an object's own box or a body's box parts), the
// world tests them by their separating axes and keeps no manifold; other
// shapes take Bullet's way (PhysicsContacts.cpp).
class ZoneDispatcher : public btCollisionDispatcher {
 public:
  ZoneDispatcher(btCollisionConfiguration* config, PhysicsWorld::Impl& world)
      : btCollisionDispatcher(config), world_(world) {
    setNearCallback(&nearPair);
  }

 private:
  static void nearPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                       const btDispatcherInfo& info);
  PhysicsWorld::Impl& world_;
};

// ---- the world --------------------------------------------------------------------

// One hit a query collected, before it is turned into a RaycastHit.
struct QueryHit {
  const btCollisionObject* object = nullptr;
  int index = -1;
  float fraction = 1;
  btVector3 normal{0, 1, 0};
};

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld& w);
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  PhysicsWorld& world;
  std::uint32_t layerMatrix[kLayerCount]{};
  btDefaultCollisionConfiguration config;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
  PairFilter filter;

  // Proxies live in their slots; the lists name the live ones (and the
  // dead ones until the next flush) in registration order, which is the
  // order every pass walks them in.
  std::uint64_t nextId = 0;
  ProxySlots<ColliderProxy> colliderSlots;
  ProxySlots<BodyProxy> bodySlots;
  ProxySlots<JointProxy> jointSlots;
  std::vector<ColliderProxy*> colliders;
  std::vector<BodyProxy*> bodies;
  std::vector<JointProxy*> joints;
  std::vector<WheelCollider*> wheels;
  // What one body's suspension rays may meet this step: everything solid
  // whose bounds overlap the box around all of its rays, found once per
  // body and step instead of once per ray.
  struct WheelCandidates {
    const BodyProxy* body = nullptr;
    std::uint64_t step = ~0ull;
    btVector3 lo{0, 0, 0}, hi{0, 0, 0};
    std::vector<const btCollisionObject*> objects;
    btAlignedObjectArray<const btDbvtNode*> stack;
  } wheelCandidates;
  bool wheelsDirty = false;  // a body or a wheel came or went: wheels find their bodies again
  bool placementDirty = false;
  bool anyDirty = false;
  bool anyDead = false;

  enum class Op {
    AddCollider,
    RemoveCollider,
    AddBody,
    RemoveBody,
    AddWheel,
    RemoveWheel,
    AddJoint,
    RemoveJoint
  };
  struct Pending {
    Op op;
    ComponentRef<> who;
  };
  std::vector<Pending> pending;

  std::vector<Pair> current, previous;
  std::vector<Pair> zoneHits;  // zone pairs the dispatcher found by their boxes this step
  std::vector<StepContact> contacts;
  std::vector<QueryHit> rayHits;  // raycastAll's, reused
  std::uint64_t steps = 0;
  float lastDt = 0.02f;

  // Handles to proxies (null when empty or stale).
  ColliderProxy* proxyOf(const Collider& c) { return colliderSlots.get(c.proxy_); }
  BodyProxy* proxyOf(const RigidBody& b) { return bodySlots.get(b.proxy_); }
  const BodyProxy* proxyOf(const RigidBody& b) const { return bodySlots.get(b.proxy_); }
  JointProxy* proxyOf(const Joint& j) { return jointSlots.get(j.proxy_); }
  // A collider's proxy in its engine's world (PhysicsDebug.cpp).
  static const ColliderProxy* proxyIn(Engine& engine, const Collider& c);

  // ---- PhysicsShapes.cpp ----
  void describe(ColliderProxy& p);
  static void makeShape(ColliderProxy& p);
  // The registered body this collider belongs to.
  BodyProxy* findBody(const Collider& c);
  void dropColliderObject(ColliderProxy& p);
  void placeCollider(ColliderProxy& p);

  // ---- PhysicsBodies.cpp ----
  void dropBody(BodyProxy& b);
  void buildBody(BodyProxy& b);
  // Takes the body's fields; true when the body must be rebuilt.
  bool applyFields(BodyProxy& b, bool force);
  // Builds the body and marks the joints on it to be made again.
  void buildBodyChecked(BodyProxy& b);

  // ---- PhysicsProxies.cpp ----
  void flush();
  void dropDead();
  void runPending();

  // ---- PhysicsSync.cpp ----
  void takeTransforms();
  void writeTransforms();

  // ---- PhysicsContacts.cpp ----
  // A broadphase pair the dispatcher meets: true when it was a zone pair of
  // boxes, settled here (Bullet's algorithm does the rest).
  bool zonePair(btBroadphasePair& pair, btCollisionDispatcher& d);
  void addZonePair(ColliderProxy* a, ColliderProxy* b);
  void collect();
  void dispatch();
  // The collider leaves: exits for the zones it is in, now.
  void leavePairs(ColliderProxy& c);

  // ---- PhysicsWheels.cpp ----
  // Each wheel's body and how many wheels that body has.
  void resolveWheels();
  // Every wheel casts and pushes its body, with its share of the load.
  void simulateWheels(float dt);

  // ---- PhysicsQueries.cpp ----
  void gatherWheelCandidates(const BodyProxy& b);

  // ---- PhysicsJoints.cpp ----
  void dropJoint(JointProxy& j);
  void buildJoint(JointProxy& jp);
  void driveHingeSprings();
  void breakJoints();

  // ---- PhysicsDebug.cpp ----
  void debugCollect();
};

}  // namespace boleia
