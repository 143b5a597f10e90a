#include "platform/physics/PhysicsWorld.hpp"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/CharacterMover.hpp"
#include "platform/physics/Joints.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/WheelCollider.hpp"
#include "platform/render/Mesh.hpp"

namespace boleia {

// ---- proxies -------------------------------------------------------------------

struct BodyProxy;

// What a Bullet collision object's user pointer leads to.
struct Owner {
  BodyProxy* body = nullptr;                 // the body it belongs to (grouping), if any
  struct ColliderProxy* collider = nullptr;  // null for a body's own object
  std::int32_t layer = 0;
  bool moving = false;
};

struct ColliderProxy {
  Collider* c = nullptr;
  std::uint64_t id = 0;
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
  std::unique_ptr<btCollisionObject> object;  // own object: static, trigger or mover
  Owner owner;
  glm::vec3 syncedPos{std::numeric_limits<float>::quiet_NaN()};
  glm::quat syncedRot{1.f, 0.f, 0.f, 0.f};
};

struct BodyProxy {
  RigidBody* rb = nullptr;
  std::uint64_t id = 0;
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
  bool dead = false;
  bool dirty = true;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyProxy* a = nullptr;
  BodyProxy* b = nullptr;
};

namespace {

btVector3 bt(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
glm::vec3 gl(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
btQuaternion bt(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
glm::quat gl(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}
btTransform bt(const glm::vec3& p, const glm::quat& q) {
  return btTransform(bt(q), bt(p));
}

Owner* ownerOf(const btCollisionObject* o) {
  return o ? static_cast<Owner*>(o->getUserPointer()) : nullptr;
}

// The collider a contact or hit on `o` means (child `index` of a compound body).
ColliderProxy* colliderOf(const btCollisionObject* o, int index) {
  Owner* w = ownerOf(o);
  if (!w) return nullptr;
  if (w->collider) return w->collider;
  BodyProxy* b = w->body;
  if (!b || b->colliders.empty()) return nullptr;
  if (b->compound && index >= 0 && index < static_cast<int>(b->colliders.size())) return b->colliders[index];
  return b->colliders.front();
}

std::uint64_t fnv(std::uint64_t h, const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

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

}  // namespace

// ---- Bullet filter ---------------------------------------------------------------

namespace {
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
}  // namespace

// ---- zones ------------------------------------------------------------------------

namespace {

// Pairs with a zone need no contact points, only whether they overlap. When
// both sides are boxes (an object's own box or a body's box parts), the
// world tests them by their separating axes and keeps no manifold; other
// shapes take Bullet's way.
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

// Whether two boxes (half extents and world poses) overlap or touch.
bool boxesOverlap(const btVector3& ha, const btTransform& xa, const btVector3& hb, const btTransform& xb) {
  const btMatrix3x3 r = xa.getBasis().transposeTimes(xb.getBasis());  // b's axes in a's frame
  const btVector3 t = (xb.getOrigin() - xa.getOrigin()) * xa.getBasis();
  float ar[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) ar[i][j] = std::abs(r[i][j]) + 1e-6f;
  for (int i = 0; i < 3; ++i)
    if (std::abs(t[i]) > ha[i] + hb[0] * ar[i][0] + hb[1] * ar[i][1] + hb[2] * ar[i][2]) return false;
  for (int j = 0; j < 3; ++j) {
    const float d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(d) > ha[0] * ar[0][j] + ha[1] * ar[1][j] + ha[2] * ar[2][j] + hb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = ha[i1] * ar[i2][j] + ha[i2] * ar[i1][j];
      const float rb = hb[j1] * ar[i][j2] + hb[j2] * ar[i][j1];
      if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

// Whether an object is made of boxes only (its own box or a body's parts).
bool boxesOnly(const btCollisionObject* o) {
  const btCollisionShape* s = o->getCollisionShape();
  if (s->getShapeType() == BOX_SHAPE_PROXYTYPE) return true;
  if (s->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
  const auto* c = static_cast<const btCompoundShape*>(s);
  for (int i = 0; i < c->getNumChildShapes(); ++i)
    if (c->getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  return true;
}

// `fn(box, worldPose, partIndex)` for each box of an object made of boxes.
template <class Fn>
void forBoxes(const btCollisionObject* o, Fn&& fn) {
  const btCollisionShape* s = o->getCollisionShape();
  if (s->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    fn(*static_cast<const btBoxShape*>(s), o->getWorldTransform(), 0);
    return;
  }
  const auto* c = static_cast<const btCompoundShape*>(s);
  for (int i = 0; i < c->getNumChildShapes(); ++i)
    fn(*static_cast<const btBoxShape*>(c->getChildShape(i)), o->getWorldTransform() * c->getChildTransform(i),
       i);
}

}  // namespace

// ---- the world ----------------------------------------------------------------------

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld& w) : world(w), filter(layerMatrix) {
    std::fill(std::begin(layerMatrix), std::end(layerMatrix), kAllLayers);
    dispatcher = std::make_unique<ZoneDispatcher>(&config, *this);
    dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), &broadphase, &solver, &config);
    dynamics->setGravity(btVector3(0, -9.81f, 0));
    dynamics->setForceUpdateAllAabbs(false);
    dynamics->getSolverInfo().m_solverMode |= SOLVER_SIMD;
    dynamics->getPairCache()->setOverlapFilterCallback(&filter);
    current.reserve(256);
    previous.reserve(256);
    zoneHits.reserve(256);
    contacts.reserve(512);
  }
  ~Impl() {
    for (auto& j : joints) dropJoint(*j);
    for (auto& b : bodies) dropBody(*b);
    for (auto& c : colliders) dropColliderObject(*c);
  }

  PhysicsWorld& world;
  std::uint32_t layerMatrix[kLayerCount]{};
  btDefaultCollisionConfiguration config;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
  PairFilter filter;

  std::uint64_t nextId = 0;
  std::vector<std::unique_ptr<ColliderProxy>> colliders;  // registration order
  std::vector<std::unique_ptr<BodyProxy>> bodies;
  std::vector<std::unique_ptr<JointProxy>> joints;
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
  std::uint64_t steps = 0;
  float lastDt = 0.02f;

  // ---- building -------------------------------------------------------------

  static glm::vec3 absScale(const GameObject& o) { return glm::abs(o.transform().lossyScale()); }

  void describe(ColliderProxy& p) {
    ShapeDesc d;
    p.c->describe(d);
    const glm::vec3 s = absScale(p.c->gameObject());
    d.center *= p.c->gameObject().transform().lossyScale();
    switch (d.kind) {
      case ShapeKind::Box:
        d.size *= s;
        break;
      case ShapeKind::Sphere:
        d.radius *= std::max({s.x, s.y, s.z});
        break;
      case ShapeKind::Capsule: {
        const int a = std::clamp(d.direction, 0, 2);
        const float axis = s[a];
        const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
        d.radius *= across;
        d.height *= axis;
        d.size = s;
        break;
      }
      case ShapeKind::ConvexHull:
      case ShapeKind::TriangleMesh:
        d.size = s;
        break;
    }
    p.desc = d;
  }

  void makeShape(ColliderProxy& p) {
    p.shape.reset();
    p.meshArray.reset();
    const ShapeDesc& d = p.desc;
    switch (d.kind) {
      case ShapeKind::Box:
        p.shape = std::make_unique<btBoxShape>(bt(glm::max(d.size * 0.5f, glm::vec3(1e-3f))));
        break;
      case ShapeKind::Sphere:
        p.shape = std::make_unique<btSphereShape>(std::max(d.radius, 1e-3f));
        break;
      case ShapeKind::Capsule: {
        const float r = std::max(d.radius, 1e-3f);
        const float h = std::max(d.height - 2 * r, 0.f);
        if (d.direction == 0) {
          p.shape = std::make_unique<btCapsuleShapeX>(r, h);
        } else if (d.direction == 2) {
          p.shape = std::make_unique<btCapsuleShapeZ>(r, h);
        } else {
          p.shape = std::make_unique<btCapsuleShape>(r, h);
        }
        break;
      }
      case ShapeKind::ConvexHull: {
        auto hull = std::make_unique<btConvexHullShape>();
        if (d.mesh)
          for (const glm::vec3& v : d.mesh->vertices()) hull->addPoint(bt(v * d.size), false);
        if (hull->getNumPoints() == 0) hull->addPoint(btVector3(0, 0, 0), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        p.shape = std::move(hull);
        break;
      }
      case ShapeKind::TriangleMesh: {
        p.meshVertices.clear();
        p.meshIndices.clear();
        if (d.mesh) {
          for (const glm::vec3& v : d.mesh->vertices()) p.meshVertices.push_back(bt(v * d.size));
          for (std::uint32_t i : d.mesh->triangles()) p.meshIndices.push_back(static_cast<int>(i));
        }
        if (p.meshIndices.size() < 3) {
          // Nothing to collide with; a tiny box keeps the object valid.
          p.shape = std::make_unique<btBoxShape>(btVector3(1e-3f, 1e-3f, 1e-3f));
          break;
        }
        btIndexedMesh m;
        m.m_numTriangles = static_cast<int>(p.meshIndices.size() / 3);
        m.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(p.meshIndices.data());
        m.m_triangleIndexStride = 3 * sizeof(int);
        m.m_numVertices = static_cast<int>(p.meshVertices.size());
        m.m_vertexBase = reinterpret_cast<const unsigned char*>(p.meshVertices.data());
        m.m_vertexStride = sizeof(btVector3);
        m.m_indexType = PHY_INTEGER;
        m.m_vertexType = PHY_FLOAT;
        p.meshArray = std::make_unique<btTriangleIndexVertexArray>();
        p.meshArray->addIndexedMesh(m, PHY_INTEGER);
        p.shape = std::make_unique<btBvhTriangleMeshShape>(p.meshArray.get(), true);
        break;
      }
    }
  }

  // The registered body this collider belongs to.
  static BodyProxy* findBody(const Collider& c) {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent()) {
      for (const auto& comp : o->components()) {
        auto* rb = dynamic_cast<RigidBody*>(comp.get());
        if (rb && rb->proxy_ && !rb->proxy_->dead) return rb->proxy_;
      }
    }
    return nullptr;
  }

  glm::vec3 colliderWorldPos(const ColliderProxy& p) const {
    const Transform& t = p.c->gameObject().transform();
    return t.position() + t.rotation() * p.desc.center;
  }

  void dropColliderObject(ColliderProxy& p) {
    if (p.object) {
      dynamics->removeCollisionObject(p.object.get());
      p.object.reset();
    }
  }

  void placeCollider(ColliderProxy& p) {
    dropColliderObject(p);
    if (p.body) {
      p.body->dirty = true;
      anyDirty = true;
    }
    p.body = nullptr;
    p.childIndex = -1;
    describe(p);
    makeShape(p);
    p.trigger = p.c->isTrigger;
    BodyProxy* body = p.mover ? nullptr : findBody(*p.c);
    p.owner.layer = std::clamp(p.c->layer, 0, 31);
    p.owner.collider = &p;
    if (body && !p.trigger && p.desc.kind == ShapeKind::TriangleMesh) {
      world.engine().log().warn("{}: a triangle mesh collider cannot move with a rigid body; it is left out",
                                p.c->gameObject().path());
      p.owner.body = body;
      p.dirty = false;
      return;
    }
    if (body && !p.trigger) {
      p.body = body;
      body->dirty = true;
      anyDirty = true;
      p.dirty = false;
      return;
    }
    // An object of its own: static, a zone, or a zone or mover that follows.
    p.owner.body = body;
    p.owner.moving = body != nullptr || p.mover;
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(p.shape.get());
    o->setUserPointer(&p.owner);
    o->setFriction(p.c->friction);
    o->setRestitution(p.c->bounciness);
    int flags = 0;
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (p.owner.moving) {
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
      flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    o->setCollisionFlags(flags);
    const Transform& t = p.c->gameObject().transform();
    p.syncedPos = t.position();
    p.syncedRot = t.rotation();
    o->setWorldTransform(bt(p.syncedPos + p.syncedRot * p.desc.center, p.syncedRot));
    o->setActivationState(p.owner.moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    p.object = std::move(o);
    dynamics->addCollisionObject(p.object.get(), btBroadphaseProxy::DefaultFilter,
                                 btBroadphaseProxy::AllFilter);
    p.dirty = false;
  }

  void dropBody(BodyProxy& b) {
    if (b.body && b.inBullet) dynamics->removeRigidBody(b.body.get());
    b.inBullet = false;
  }

  void buildBody(BodyProxy& b) {
    RigidBody& rb = *b.rb;
    const Transform& t = rb.gameObject().transform();
    glm::vec3 v = rb.velocity_, w = rb.angularVelocity_;
    if (b.inBullet && b.kinematic && !rb.isKinematic) {
      // Let go by a kinematic mover: it starts from rest.
      v = w = glm::vec3(0.f);
      rb.velocity_ = rb.angularVelocity_ = glm::vec3(0.f);
    }
    dropBody(b);
    // Solid parts in registration order.
    b.colliders.clear();
    for (auto& c : colliders)
      if (!c->dead && c->body == &b) b.colliders.push_back(c.get());
    const glm::vec3 pos = t.position();
    const glm::quat rot = t.rotation();
    const glm::quat inv = glm::inverse(rot);
    b.com = rb.automaticCenterOfMass ? glm::vec3(0.f) : rb.centerOfMass * t.lossyScale();
    btCollisionShape* shape = nullptr;
    b.compound.reset();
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
        b.compound->addChildShape(bt(c->localPos - b.com, c->localRot), c->shape.get());
      }
      shape = b.compound.get();
    } else {
      if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
      shape = b.empty.get();
    }
    const bool kinematic = rb.isKinematic;
    const float mass = kinematic ? 0.f : std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0 && !b.colliders.empty()) shape->calculateLocalInertia(mass, inertia);
    if (mass > 0 && b.colliders.empty()) inertia = btVector3(mass, mass, mass) * 0.1f;
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = bt(pos + rot * b.com, rot);
    if (!b.colliders.empty()) {
      info.m_friction = b.colliders[0]->c->friction;
      info.m_restitution = b.colliders[0]->c->bounciness;
    }
    b.body = std::make_unique<btRigidBody>(info);
    b.owner.body = &b;
    b.owner.collider = nullptr;
    b.owner.layer = b.colliders.empty() ? 0 : std::clamp(b.colliders[0]->c->layer, 0, 31);
    b.owner.moving = true;
    b.body->setUserPointer(&b.owner);
    if (kinematic) {
      b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      b.body->setActivationState(DISABLE_DEACTIVATION);
    }
    applyFields(b, true);
    b.body->setLinearVelocity(kinematic ? btVector3(0, 0, 0) : bt(v) * b.body->getLinearFactor());
    b.body->setAngularVelocity(kinematic ? btVector3(0, 0, 0) : bt(w) * b.body->getAngularFactor());
    dynamics->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inBullet = true;
    b.syncedPos = pos;
    b.syncedRot = rot;
    rb.position_ = rb.previousPosition_ = pos;
    rb.rotation_ = rb.previousRotation_ = rot;
    b.dirty = false;
  }

  // Takes the body's fields; true when the body must be rebuilt.
  bool applyFields(BodyProxy& b, bool force) {
    RigidBody& rb = *b.rb;
    if (!force && (rb.isKinematic != b.kinematic || rb.mass != b.mass)) return true;
    btRigidBody& body = *b.body;
    b.kinematic = rb.isKinematic;
    b.mass = rb.mass;
    if (force || rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
      b.drag = rb.drag;
      b.angularDrag = rb.angularDrag;
      body.setDamping(1.f - std::exp(-std::max(rb.drag, 0.f)),
                      1.f - std::exp(-std::max(rb.angularDrag, 0.f)));
    }
    if (force || rb.useGravity != b.gravity) {
      b.gravity = rb.useGravity;
      body.setFlags(rb.useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                  : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(rb.useGravity ? dynamics->getGravity() : btVector3(0, 0, 0));
    }
    if (force || rb.constraints != b.constraints) {
      b.constraints = rb.constraints;
      const int k = rb.constraints;
      body.setLinearFactor(btVector3(k & kFreezePositionX ? 0.f : 1.f, k & kFreezePositionY ? 0.f : 1.f,
                                     k & kFreezePositionZ ? 0.f : 1.f));
      body.setAngularFactor(btVector3(k & kFreezeRotationX ? 0.f : 1.f, k & kFreezeRotationY ? 0.f : 1.f,
                                      k & kFreezeRotationZ ? 0.f : 1.f));
      if (k & kFreezePosition) body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
      if (k & kFreezeRotation) body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    }
    if (!rb.isKinematic && (force || rb.sleepThreshold != b.sleep)) {
      b.sleep = rb.sleepThreshold;
      if (rb.sleepThreshold <= 0) {
        body.forceActivationState(DISABLE_DEACTIVATION);
      } else {
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.setSleepingThresholds(rb.sleepThreshold, rb.sleepThreshold);
      }
    }
    return false;
  }

  void dropJoint(JointProxy& j) {
    if (j.constraint) dynamics->removeConstraint(j.constraint.get());
    j.constraint.reset();
  }

  void buildJoint(JointProxy& jp);

  // ---- flush ----------------------------------------------------------------

  void flush() {
    if (placementDirty) {
      placementDirty = false;
      for (auto& c : colliders) {
        if (c->dead || c->mover) continue;
        BodyProxy* now = findBody(*c->c);
        BodyProxy* was = c->body ? c->body : c->owner.body;
        if (now != was) c->dirty = true;
      }
      anyDirty = true;
    }
    if (anyDead) {
      anyDead = false;
      // Joints first (they point at bodies), then bodies, then colliders.
      std::erase_if(joints, [&](auto& j) {
        if (!j->dead) return false;
        dropJoint(*j);
        return true;
      });
      for (auto& j : joints)
        if ((j->a && j->a->dead) || (j->b && j->b->dead)) {
          dropJoint(*j);
          j->dirty = true;
          anyDirty = true;
        }
      for (auto& b : bodies)
        if (b->dead) dropBody(*b);
      for (auto& c : colliders)
        if (c->dead) {
          dropColliderObject(*c);
          if (c->body && !c->body->dead) c->body->dirty = true;
          anyDirty = true;
        }
      // Bodies that lost parts are rebuilt below, before the shapes go.
      for (auto& c : colliders)
        if (!c->dead && c->body && c->body->dead) {
          c->body = nullptr;
          c->dirty = true;
        }
      for (auto& c : colliders)
        if (!c->dead && c->owner.body && c->owner.body->dead) {
          c->owner.body = nullptr;
          c->dirty = true;
        }
      for (auto& b : bodies)
        if (!b->dead && b->dirty) buildBodyChecked(*b);
      std::erase_if(colliders, [](auto& c) { return c->dead; });
      std::erase_if(bodies, [](auto& b) { return b->dead; });
    }
    if (!anyDirty) return;
    anyDirty = false;
    for (auto& c : colliders)
      if (c->dirty) placeCollider(*c);
    for (auto& b : bodies)
      if (b->dirty) buildBodyChecked(*b);
    for (auto& j : joints)
      if (j->dirty) buildJoint(*j);
  }

  void buildBodyChecked(BodyProxy& b) {
    buildBody(b);
    // Joints on a rebuilt body are made again.
    for (auto& j : joints)
      if (j->a == &b || j->b == &b || !j->constraint) {
        dropJoint(*j);
        j->dirty = true;
        anyDirty = true;
      }
  }

  // ---- step parts --------------------------------------------------------------

  void takeTransforms() {
    for (auto& bp : bodies) {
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
    for (auto& cp : colliders) {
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

  void writeTransforms() {
    for (auto& bp : bodies) {
      BodyProxy& b = *bp;
      if (!b.body) continue;
      RigidBody& rb = *b.rb;
      btRigidBody& body = *b.body;
      rb.previousPosition_ = rb.position_;
      rb.previousRotation_ = rb.rotation_;
      rb.velocity_ = gl(body.getLinearVelocity());
      rb.angularVelocity_ = gl(body.getAngularVelocity());
      if (b.kinematic) {
        const btTransform& x = body.getWorldTransform();
        const glm::quat q = gl(x.getRotation());
        const glm::vec3 p = gl(x.getOrigin()) - q * b.com;
        if (p != b.syncedPos || q != b.syncedRot) {
          Transform& t = rb.gameObject().transform();
          t.setPosition(p);
          t.setRotation(q);
          b.syncedPos = t.position();
          b.syncedRot = t.rotation();
        }
        rb.position_ = b.syncedPos;
        rb.rotation_ = b.syncedRot;
        continue;
      }
      if (!body.isActive()) {
        rb.previousPosition_ = rb.position_;
        rb.previousRotation_ = rb.rotation_;
        continue;
      }
      const btTransform& x = body.getWorldTransform();
      const glm::quat q = glm::normalize(gl(x.getRotation()));
      const glm::vec3 p = gl(x.getOrigin()) - q * b.com;
      Transform& t = rb.gameObject().transform();
      t.setPosition(p);
      t.setRotation(q);
      b.syncedPos = t.position();
      b.syncedRot = t.rotation();
      rb.position_ = b.syncedPos;
      rb.rotation_ = b.syncedRot;
    }
  }

  static bool isObjectOf(const ColliderProxy& c, const btCollisionObject* o) {
    return c.object.get() == o || (c.body && c.body->body.get() == o);
  }

  void addZonePair(ColliderProxy* a, ColliderProxy* b) {
    if (!a || !b || a == b || a->dead || b->dead) return;
    Pair p;
    const bool swap = a->id > b->id;
    p.a = swap ? b : a;
    p.b = swap ? a : b;
    p.idA = p.a->id;
    p.idB = p.b->id;
    p.zone = true;
    zoneHits.push_back(p);
  }

  // A broadphase pair the dispatcher meets: true when it was a zone pair of
  // boxes, settled here (Bullet's algorithm does the rest).
  bool zonePair(btBroadphasePair& pair, btCollisionDispatcher& d) {
    const auto* oa = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!(oa->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) &&
        !(ob->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
      return false;
    if (!boxesOnly(oa) || !boxesOnly(ob)) return false;
    if (pair.m_algorithm) {  // from before the shapes were boxes
      pair.m_algorithm->~btCollisionAlgorithm();
      d.freeCollisionAlgorithm(pair.m_algorithm);
      pair.m_algorithm = nullptr;
    }
    if (!d.needsCollision(oa, ob)) {
      // Both at rest: what overlapped stays overlapping, as Bullet keeps
      // the manifold of a pair it does not look at.
      for (const Pair& p : previous)
        if (p.zone && ((isObjectOf(*p.a, oa) && isObjectOf(*p.b, ob)) ||
                       (isObjectOf(*p.a, ob) && isObjectOf(*p.b, oa))))
          zoneHits.push_back(p);
      return true;
    }
    forBoxes(oa, [&](const btBoxShape& ba, const btTransform& xa, int ia) {
      forBoxes(ob, [&](const btBoxShape& bb, const btTransform& xb, int ib) {
        if (boxesOverlap(ba.getHalfExtentsWithMargin(), xa, bb.getHalfExtentsWithMargin(), xb))
          addZonePair(colliderOf(oa, ia), colliderOf(ob, ib));
      });
    });
    return true;
  }

  void collect() {
    current.clear();
    contacts.clear();
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
      const int points = m->getNumContacts();
      if (points == 0) continue;
      const btCollisionObject* oa = m->getBody0();
      const btCollisionObject* ob = m->getBody1();
      const bool response = !(oa->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) &&
                            !(ob->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
      // One pair per (collider, collider) the manifold's points name.
      for (int k = 0; k < points; ++k) {
        const btManifoldPoint& pt = m->getContactPoint(k);
        if (pt.getDistance() > (response ? 0.01f : 0.f)) continue;
        ColliderProxy* a = colliderOf(oa, pt.m_index0);
        ColliderProxy* b = colliderOf(ob, pt.m_index1);
        if (!a || !b || a == b || a->dead || b->dead) continue;
        Pair p;
        bool swap = a->id > b->id;
        p.a = swap ? b : a;
        p.b = swap ? a : b;
        p.idA = p.a->id;
        p.idB = p.b->id;
        p.zone = a->trigger || b->trigger;
        if (!p.zone) {
          if (!response) continue;
          StepContact sc;
          sc.idA = p.idA;
          sc.idB = p.idB;
          sc.point = (gl(pt.getPositionWorldOnA()) + gl(pt.getPositionWorldOnB())) * 0.5f;
          sc.normalOnB = gl(pt.m_normalWorldOnB) * (swap ? -1.f : 1.f);
          sc.distance = pt.getDistance();
          contacts.push_back(sc);
        }
        current.push_back(p);
      }
    }
    current.insert(current.end(), zoneHits.begin(), zoneHits.end());
    zoneHits.clear();
    // Entries of one pair are alike (their contacts are found by ids), and
    // std::sort allocates nothing.
    std::sort(current.begin(), current.end());
    std::size_t out = 0;
    for (std::size_t i = 0; i < current.size(); ++i) {
      if (out > 0 && current[out - 1].same(current[i])) continue;
      current[out++] = current[i];
    }
    current.resize(out);
  }

  // ---- delivery -----------------------------------------------------------------

  template <class Fn>
  void forListeners(ColliderProxy& self, Fn&& fn) {
    GameObject& o = self.c->gameObject();
    deliverTo(o, fn);
    RigidBody* rb = self.body ? self.body->rb : (self.owner.body ? self.owner.body->rb : nullptr);
    if (rb && &rb->gameObject() != &o) deliverTo(rb->gameObject(), fn);
  }

  template <class Fn>
  void deliverTo(GameObject& o, Fn& fn) {
    if (!o.activeInHierarchy() || o.destroying()) return;
    const auto& list = o.components();
    for (std::size_t i = 0; i < list.size(); ++i) {
      Component* c = list[i].get();
      if (!c->enabled() || c->destroyed()) continue;
      fn(*c);
      if (!o.activeInHierarchy()) return;
    }
  }

  enum class Zone { Enter, Stay, Exit };

  void zoneEvent(Zone kind, ColliderProxy& self, ColliderProxy& other) {
    Engine& e = world.engine();
    Collider& oc = *other.c;
    forListeners(self, [&](Component& c) {
      const char* name = kind == Zone::Enter  ? "onZoneEnter"
                         : kind == Zone::Stay ? "onZoneStay"
                                              : "onZoneExit";
      try {
        if (kind == Zone::Enter) {
          c.onZoneEnter(oc);
        } else if (kind == Zone::Stay) {
          c.onZoneStay(oc);
        } else {
          c.onZoneExit(oc);
        }
      } catch (...) {
        e.reportHookError(c, name, std::current_exception());
      }
    });
  }

  void zoneBoth(Zone kind, const Pair& p) {
    zoneEvent(kind, *p.a, *p.b);
    if (!p.b->dead && !p.a->dead) zoneEvent(kind, *p.b, *p.a);
  }

  glm::vec3 velocityOf(const ColliderProxy& c) const {
    const BodyProxy* b = c.body ? c.body : nullptr;
    return b ? b->preVelocity : glm::vec3(0.f);
  }

  void collisionEnter(const Pair& p) {
    Engine& e = world.engine();
    auto fill = [&](Collision& col, ColliderProxy& self, ColliderProxy& other, float sign) {
      col.gameObject = &other.c->gameObject();
      col.collider = other.c;
      col.rigidBody = other.body ? other.body->rb : nullptr;
      col.relativeVelocity = velocityOf(self) - velocityOf(other);
      col.contactCount = 0;
      for (const StepContact& sc : contacts) {
        if (sc.idA != p.idA || sc.idB != p.idB) continue;
        ContactPoint& cp = col.contacts[col.contactCount++];
        cp.point = sc.point;
        cp.normal = sc.normalOnB * sign;
        cp.separation = sc.distance;
        if (col.contactCount == Collision::kMaxContacts) break;
      }
    };
    Collision forA, forB;
    fill(forA, *p.a, *p.b, 1.f);
    fill(forB, *p.b, *p.a, -1.f);
    forListeners(*p.a, [&](Component& c) {
      try {
        c.onCollisionEnter(forA);
      } catch (...) {
        e.reportHookError(c, "onCollisionEnter", std::current_exception());
      }
    });
    if (p.a->dead || p.b->dead) return;
    forListeners(*p.b, [&](Component& c) {
      try {
        c.onCollisionEnter(forB);
      } catch (...) {
        e.reportHookError(c, "onCollisionEnter", std::current_exception());
      }
    });
  }

  void dispatch() {
    // Merge walk of two sorted lists.
    std::size_t i = 0, j = 0;
    while (i < previous.size() || j < current.size()) {
      if (j == current.size() || (i < previous.size() && previous[i] < current[j])) {
        const Pair& p = previous[i++];
        if (p.zone) zoneBoth(Zone::Exit, p);
      } else if (i == previous.size() || current[j] < previous[i]) {
        const Pair& p = current[j++];
        if (p.zone) {
          zoneBoth(Zone::Enter, p);
        } else {
          collisionEnter(p);
        }
      } else {
        const Pair& p = current[j++];
        ++i;
        if (p.zone) zoneBoth(Zone::Stay, p);
      }
    }
    std::swap(previous, current);
  }

  // The collider leaves: exits for the zones it is in, now.
  void leavePairs(ColliderProxy& c) {
    for (std::size_t i = 0; i < previous.size();) {
      Pair p = previous[i];
      if (p.a != &c && p.b != &c) {
        ++i;
        continue;
      }
      previous.erase(previous.begin() + static_cast<std::ptrdiff_t>(i));
      if (p.zone) zoneBoth(Zone::Exit, p);
      // A hook may have changed the list; start over from the same place.
      i = std::min(i, previous.size());
    }
  }

  void debugCollect();

  // Each wheel's body and how many wheels that body has, found again when
  // bodies or wheels came or went, or a wheel was moved under another
  // object (its body is no longer above it).
  void resolveWheels() {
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
    for (auto& b : bodies) b->wheels.clear();
    for (WheelCollider* w : wheels) {
      w->body_ = w->attachedRigidBody();
      if (w->body_ && w->body_->proxy_) w->body_->proxy_->wheels.push_back(w);
    }
    for (WheelCollider* w : wheels) {
      int n = 0;
      for (const WheelCollider* o : wheels) n += o->body_ == w->body_;
      w->bodyWheels_ = n;
    }
  }

  void gatherWheelCandidates(const BodyProxy& b);

  void runPending() {
    // Index loop: a leave may run hooks that queue more (they run now).
    for (std::size_t i = 0; i < pending.size(); ++i) {
      Pending p = pending[i];
      Component* who = p.who.get();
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
};

void ZoneDispatcher::nearPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                              const btDispatcherInfo& info) {
  auto& self = static_cast<ZoneDispatcher&>(dispatcher);
  if (!self.world_.zonePair(pair, dispatcher))
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// ---- joints ----------------------------------------------------------------------------

void PhysicsWorld::Impl::buildJoint(JointProxy& jp) {
  dropJoint(jp);
  jp.dirty = false;
  Joint& j = *jp.j;
  if (j.broken_) return;
  auto* rbA = j.gameObject().getComponent<RigidBody>();
  jp.a = rbA && rbA->proxy_ && !rbA->proxy_->dead ? rbA->proxy_ : nullptr;
  RigidBody* rbB = j.connectedBody.get();
  jp.b = rbB && rbB->proxy_ && !rbB->proxy_->dead ? rbB->proxy_ : nullptr;
  if (!jp.a || !jp.a->body) {
    world.engine().log().warn("{}: a joint needs a rigid body on its object", j.gameObject().path());
    return;
  }
  btRigidBody& a = *jp.a->body;
  btRigidBody& b = jp.b && jp.b->body ? *jp.b->body : btTypedConstraint::getFixedBody();
  const Transform& t = j.gameObject().transform();
  // Joint frame in world space: at the anchor, axes from this object (the
  // hinge turns about the frame's Z, so Z is the hinge axis).
  glm::quat frameRot = t.rotation();
  if (auto* h = dynamic_cast<HingeJoint*>(&j)) {
    glm::vec3 axis = glm::length(h->axis) > 1e-6f ? glm::normalize(h->axis) : glm::vec3(1, 0, 0);
    frameRot = t.rotation() * glm::quat(glm::vec3(0, 0, 1), axis);
  }
  const btTransform frameWorld = bt(t.transformPoint(j.anchor), frameRot);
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
  if (std::isfinite(j.breakForce)) jp.constraint->setBreakingImpulseThreshold(j.breakForce * lastDt);
  dynamics->addConstraint(jp.constraint.get(), !j.enableCollision);
  a.activate(true);
}

// ---- debug drawing ----------------------------------------------------------------------

void PhysicsWorld::Impl::debugCollect() {
  auto& shapes = world.debugShapes_;
  auto& points = world.debugContacts_;
  shapes.clear();
  points.clear();
  for (auto& cp : colliders) {
    ColliderProxy& c = *cp;
    if (c.dead || (!c.object && !c.body)) continue;
    DebugShape s;
    s.shape = c.desc;
    s.trigger = c.trigger;
    btTransform x;
    if (c.object) {
      x = c.object->getWorldTransform();
    } else {
      const btRigidBody& body = *c.body->body;
      x = body.getWorldTransform() * bt(c.localPos - c.body->com, c.localRot);
      s.sleeping = !body.isActive();
    }
    s.position = gl(x.getOrigin());
    s.rotation = gl(x.getRotation());
    shapes.push_back(s);
  }
  const int n = dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      points.push_back({gl(pt.getPositionWorldOnB()), gl(pt.m_normalWorldOnB)});
    }
  }
}

// ---- public ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world must not point into it.
  // (Proxies that left are not looked at: their components may be gone.)
  for (auto& c : impl_->colliders)
    if (!c->dead) c->c->proxy_ = nullptr;
  for (auto& b : impl_->bodies)
    if (!b->dead) b->rb->proxy_ = nullptr;
  for (auto& j : impl_->joints)
    if (!j->dead) j->j->proxy_ = nullptr;
  for (WheelCollider* w : impl_->wheels) w->registered_ = false;
}

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
  if (PhysicsWorld* w = engine.services().get<PhysicsWorld>()) return *w;
  auto world = std::make_shared<PhysicsWorld>(engine);
  PhysicsWorld& ref = engine.services().provide(world);
  const double hz = engine.settings().number("physicsStepHz");
  engine.time().setFixedDeltaTime(static_cast<float>(1.0 / hz));
  std::weak_ptr<PhysicsWorld> weak = world;
  engine.setPhysicsStep([weak](float dt) {
    if (auto w = weak.lock()) w->step(dt);
  });
  return ref;
}

PhysicsWorld* PhysicsWorld::find(Engine& engine) {
  return engine.services().get<PhysicsWorld>();
}

glm::vec3 PhysicsWorld::gravity() const {
  return gl(impl_->dynamics->getGravity());
}

void PhysicsWorld::setGravity(const glm::vec3& g) {
  impl_->dynamics->setGravity(bt(g));
  for (auto& b : impl_->bodies)
    if (b->body && b->gravity) b->body->setGravity(bt(g));
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
  a &= 31;
  b &= 31;
  auto set = [&](int x, int y) {
    if (collide) {
      impl_->layerMatrix[x] |= layerBit(y);
    } else {
      impl_->layerMatrix[x] &= ~layerBit(y);
    }
  };
  set(a, b);
  set(b, a);
  // Everything joins again, so that pairs are found anew under the matrix.
  for (auto& c : impl_->colliders) c->dirty = true;
  for (auto& bp : impl_->bodies) bp->dirty = true;
  impl_->anyDirty = true;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  return (impl_->layerMatrix[a & 31] & layerBit(b)) != 0;
}

// ---- registration ------------------------------------------------------------------------

void PhysicsWorld::add(Collider& c) {
  if (stepping_) {
    impl_->pending.push_back({Impl::Op::AddCollider, &c});
    return;
  }
  if (c.proxy_) return;
  auto p = std::make_unique<ColliderProxy>();
  p->c = &c;
  p->id = ++impl_->nextId;
  p->mover = dynamic_cast<CharacterMover*>(&c) != nullptr;
  c.proxy_ = p.get();
  impl_->colliders.push_back(std::move(p));
  impl_->anyDirty = true;
}

void PhysicsWorld::remove(Collider& c) {
  if (stepping_) {
    impl_->pending.push_back({Impl::Op::RemoveCollider, &c});
    return;
  }
  ColliderProxy* p = c.proxy_;
  if (!p) return;
  c.proxy_ = nullptr;
  impl_->leavePairs(*p);
  p->dead = true;
  impl_->anyDead = true;
}

void PhysicsWorld::add(RigidBody& b) {
  if (stepping_) {
    impl_->pending.push_back({Impl::Op::AddBody, &b});
    return;
  }
  if (b.proxy_) return;
  auto p = std::make_unique<BodyProxy>();
  p->rb = &b;
  p->id = ++impl_->nextId;
  b.proxy_ = p.get();
  b.world_ = this;
  impl_->bodies.push_back(std::move(p));
  impl_->placementDirty = true;
  impl_->wheelsDirty = true;
  impl_->anyDirty = true;
}

void PhysicsWorld::remove(RigidBody& b) {
  if (stepping_) {
    impl_->pending.push_back({Impl::Op::RemoveBody, &b});
    return;
  }
  BodyProxy* p = b.proxy_;
  if (!p) return;
  b.proxy_ = nullptr;
  p->dead = true;
  impl_->anyDead = true;
  impl_->placementDirty = true;
  impl_->wheelsDirty = true;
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

void PhysicsWorld::add(Joint& j) {
  if (stepping_) {
    impl_->pending.push_back({Impl::Op::AddJoint, &j});
    return;
  }
  if (j.proxy_) return;
  auto p = std::make_unique<JointProxy>();
  p->j = &j;
  j.proxy_ = p.get();
  impl_->joints.push_back(std::move(p));
  impl_->anyDirty = true;
}

void PhysicsWorld::remove(Joint& j) {
  if (stepping_) {
    impl_->pending.push_back({Impl::Op::RemoveJoint, &j});
    return;
  }
  JointProxy* p = j.proxy_;
  if (!p) return;
  j.proxy_ = nullptr;
  p->dead = true;
  impl_->anyDead = true;
}

void PhysicsWorld::markDirty(Collider& c) {
  if (!c.proxy_) return;
  c.proxy_->dirty = true;
  impl_->anyDirty = true;
}

void PhysicsWorld::markDirty(Joint& j) {
  if (!j.proxy_) return;
  j.proxy_->dirty = true;
  impl_->anyDirty = true;
}

void PhysicsWorld::forget(Component& comp) {
  Impl& m = *impl_;
  std::erase_if(m.pending, [&](const Impl::Pending& p) { return p.who.get() == &comp; });
  if (auto* c = dynamic_cast<Collider*>(&comp); c && c->proxy_) {
    ColliderProxy* p = c->proxy_;
    std::erase_if(m.previous, [&](const Pair& q) { return q.a == p || q.b == p; });
    std::erase_if(m.current, [&](const Pair& q) { return q.a == p || q.b == p; });
    p->dead = true;
    c->proxy_ = nullptr;
    m.anyDead = true;
  } else if (auto* b = dynamic_cast<RigidBody*>(&comp); b && b->proxy_) {
    b->proxy_->dead = true;
    b->proxy_ = nullptr;
    m.anyDead = true;
    m.placementDirty = true;
    m.wheelsDirty = true;
  } else if (auto* w = dynamic_cast<WheelCollider*>(&comp); w && w->registered_) {
    w->registered_ = false;
    std::erase(m.wheels, w);
    m.wheelsDirty = true;
  } else if (auto* j = dynamic_cast<Joint*>(&comp); j && j->proxy_) {
    j->proxy_->dead = true;
    j->proxy_ = nullptr;
    m.anyDead = true;
  }
}

void PhysicsWorld::flush() {
  if (stepping_) return;
  impl_->flush();
}

// ---- step -------------------------------------------------------------------------------

void PhysicsWorld::step(float dt) {
  if (stepping_ || dt <= 0) return;
  Impl& m = *impl_;
  m.lastDt = dt;
  m.flush();
  stepping_ = true;
  m.takeTransforms();
  m.flush();  // bodies rebuilt for changed fields
  // Wheels: the load each one carries is its body's share.
  m.resolveWheels();
  for (WheelCollider* w : m.wheels) {
    RigidBody* rb = w->body_;
    if (!rb || !rb->proxy_ || !rb->proxy_->body || rb->isKinematic || !w->isActiveAndEnabled()) {
      w->grounded_ = false;
      continue;
    }
    if (m.wheelCandidates.body != rb->proxy_ || m.wheelCandidates.step != m.steps)
      m.gatherWheelCandidates(*rb->proxy_);
    w->simulate(*this, dt, rb->mass / static_cast<float>(w->bodyWheels_));
  }
  for (auto& j : m.joints) {
    auto* h = dynamic_cast<HingeJoint*>(j->j);
    if (!h || !h->useSpring || !j->constraint) continue;
    auto* hinge = static_cast<btHingeConstraint*>(j->constraint.get());
    const float angle = hinge->getHingeAngle();
    btRigidBody& a = hinge->getRigidBodyA();
    btRigidBody& b = hinge->getRigidBodyB();
    const btVector3 axis =
        a.getWorldTransform().getBasis() * hinge->getFrameOffsetA().getBasis().getColumn(2);
    const float rel = (a.getAngularVelocity() - b.getAngularVelocity()).dot(axis);
    const float torque = -h->spring * (angle - glm::radians(h->targetAngle)) - h->damper * rel;
    a.applyTorque(axis * torque);
    b.applyTorque(-axis * torque);
    a.activate();
  }
  m.zoneHits.clear();
  m.dynamics->stepSimulation(dt, 0);
  ++m.steps;
  m.writeTransforms();
  for (auto& j : m.joints)
    if (j->constraint && !j->constraint->isEnabled()) {
      j->j->broken_ = true;
      m.dropJoint(*j);
    }
  m.collect();
  m.dispatch();
  if (debugDraw_) m.debugCollect();
  stepping_ = false;
  m.runPending();
}

std::uint64_t PhysicsWorld::stateHash() const {
  std::uint64_t h = 1469598103934665603ull;
  for (const auto& b : impl_->bodies) {
    if (!b->body || b->dead) continue;
    const btTransform& x = b->body->getWorldTransform();
    const btVector3 o = x.getOrigin();
    const btQuaternion q = x.getRotation();
    const btVector3 v = b->body->getLinearVelocity();
    const btVector3 w = b->body->getAngularVelocity();
    const float f[13] = {o.x(), o.y(), o.z(), q.x(), q.y(), q.z(), q.w(),
                         v.x(), v.y(), v.z(), w.x(), w.y(), w.z()};
    h = fnv(h, &b->id, sizeof b->id);
    h = fnv(h, f, sizeof f);
  }
  return h;
}

PhysicsStats PhysicsWorld::stats() const {
  PhysicsStats s;
  s.steps = impl_->steps;
  s.bodies = static_cast<int>(impl_->bodies.size());
  s.colliders = static_cast<int>(impl_->colliders.size());
  for (const Pair& p : impl_->previous) (p.zone ? s.zonePairs : s.solidPairs)++;
  return s;
}

// ---- bodies ------------------------------------------------------------------------------

void PhysicsWorld::applyVelocity(RigidBody& rb) {
  BodyProxy* b = rb.proxy_;
  if (!b) return;
  // Taken at the next step, after any change of the body's constraints.
  b->velocityPending = true;
  if (!b->body || b->kinematic) return;
  b->body->setLinearVelocity(bt(rb.velocity_));
  b->body->setAngularVelocity(bt(rb.angularVelocity_));
  b->body->activate(true);
}

void PhysicsWorld::applyForce(RigidBody& rb, const glm::vec3& force, const glm::vec3* worldPoint,
                              ForceMode mode) {
  BodyProxy* b = rb.proxy_;
  if (!b || !b->body || b->kinematic) return;
  btRigidBody& body = *b->body;
  const float mass = body.getInvMass() > 0 ? 1.f / body.getInvMass() : 0.f;
  btVector3 f = bt(force);
  const btVector3 rel = worldPoint ? bt(*worldPoint) - body.getCenterOfMassPosition() : btVector3(0, 0, 0);
  switch (mode) {
    case ForceMode::Force:
      worldPoint ? body.applyForce(f, rel) : body.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      f *= mass;
      worldPoint ? body.applyForce(f, rel) : body.applyCentralForce(f);
      break;
    case ForceMode::Impulse:
      worldPoint ? body.applyImpulse(f, rel) : body.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      f *= mass;
      worldPoint ? body.applyImpulse(f, rel) : body.applyCentralImpulse(f);
      break;
  }
  body.activate();
  if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange) {
    rb.velocity_ = gl(body.getLinearVelocity());
    rb.angularVelocity_ = gl(body.getAngularVelocity());
  }
}

void PhysicsWorld::applyTorque(RigidBody& rb, const glm::vec3& torque, ForceMode mode) {
  BodyProxy* b = rb.proxy_;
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
  BodyProxy* b = rb.proxy_;
  if (!b) return;
  if (!rb.isKinematic) {
    // A dynamic body is moved straight there, as a teleport.
    if (position) rb.gameObject().transform().setPosition(*position);
    if (rotation) rb.gameObject().transform().setRotation(*rotation);
    return;
  }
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
  const BodyProxy* b = rb.proxy_;
  return b && b->body && !b->kinematic && b->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::wakeUp(RigidBody& rb) {
  if (rb.proxy_ && rb.proxy_->body) rb.proxy_->body->activate(true);
}

// ---- queries ----------------------------------------------------------------------------

namespace {

struct Filter {
  std::uint32_t mask = kAllLayers;
  bool triggers = false;
  const Owner* ignoreBody = nullptr;  // a body (with its own zones)
  const btCollisionObject* ignore = nullptr;
  bool staticOnly = false;  // colliders of no rigid body

  bool pass(const btCollisionObject* o) const {
    if (o == ignore) return false;
    const Owner* w = ownerOf(o);
    if (!w) return false;
    if (staticOnly && w->body) return false;
    if (!triggers && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
    if (ignoreBody && w->body && w->body == ignoreBody->body) return false;
    return (mask & layerBit(w->layer)) != 0;
  }
};

struct Hit {
  const btCollisionObject* object = nullptr;
  int index = -1;
  float fraction = 1;
  btVector3 normal{0, 1, 0};
};

class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(const Filter& f, std::vector<Hit>* all) : filter_(f), all_(all) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.pass(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Hit h;
    h.object = r.m_collisionObject;
    h.index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    if (r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart >= 0) h.index = r.m_localShapeInfo->m_shapePart;
    h.fraction = r.m_hitFraction;
    h.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    m_collisionObject = r.m_collisionObject;
    if (all_) {
      all_->push_back(h);
      return m_closestHitFraction;
    }
    best = h;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
  Hit best;

 private:
  Filter filter_;
  std::vector<Hit>* all_;
};

class SweepCollector : public btCollisionWorld::ConvexResultCallback {
 public:
  explicit SweepCollector(const Filter& f, btVector3 motion = btVector3(0, 0, 0))
      : filter_(f), motion_(motion) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.pass(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A face the sweep only slides along does not stop it.
    if (!motion_.isZero() && n.dot(motion_) > -1e-3f * motion_.length()) return m_closestHitFraction;
    best.object = r.m_hitCollisionObject;
    best.index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    if (r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart >= 0)
      best.index = r.m_localShapeInfo->m_shapePart;
    best.fraction = r.m_hitFraction;
    best.normal = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    point = r.m_hitPointLocal;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
  Hit best;
  btVector3 point{0, 0, 0};

 private:
  Filter filter_;
  btVector3 motion_;
};

class OverlapCollector : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(const Filter& f, const btCollisionObject* probe) : filter_(f), probe_(probe) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.pass(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0) return 0;
    const bool first = w0->getCollisionObject() != probe_;
    const btCollisionObject* o = first ? w0->getCollisionObject() : w1->getCollisionObject();
    if (ColliderProxy* c = colliderOf(o, first ? index0 : index1)) found.push_back(c);
    return 0;
  }
  std::vector<ColliderProxy*> found;

 private:
  Filter filter_;
  const btCollisionObject* probe_;
};

}  // namespace

RigidBody* RaycastHit::rigidBody() const {
  return collider ? collider->attachedRigidBody() : nullptr;
}
GameObject* RaycastHit::gameObject() const {
  return collider ? &collider->gameObject() : nullptr;
}

namespace {
bool toHit(const Hit& h, const glm::vec3& from, const glm::vec3& to, RaycastHit& out) {
  ColliderProxy* c = colliderOf(h.object, h.index);
  if (!c) return false;
  out.collider = c->c;
  out.point = from + (to - from) * h.fraction;
  out.normal = glm::normalize(gl(h.normal));
  out.distance = glm::length(to - from) * h.fraction;
  return true;
}
}  // namespace

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit& hit, std::uint32_t layerMask, bool hitTriggers) const {
  const_cast<PhysicsWorld*>(this)->flush();
  if (glm::length(direction) < 1e-9f || !(maxDistance > 0)) return false;
  const glm::vec3 to = origin + glm::normalize(direction) * std::min(maxDistance, 1e6f);
  Filter f{layerMask, hitTriggers, nullptr, nullptr};
  RayCollector cb(f, nullptr);
  impl_->dynamics->rayTest(bt(origin), bt(to), cb);
  return cb.hasHit() && toHit(cb.best, origin, to, hit);
}

int PhysicsWorld::raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             std::vector<RaycastHit>& out, std::uint32_t layerMask, bool hitTriggers) const {
  const_cast<PhysicsWorld*>(this)->flush();
  out.clear();
  if (glm::length(direction) < 1e-9f || !(maxDistance > 0)) return 0;
  const glm::vec3 to = origin + glm::normalize(direction) * std::min(maxDistance, 1e6f);
  Filter f{layerMask, hitTriggers, nullptr, nullptr};
  std::vector<Hit> hits;
  RayCollector cb(f, &hits);
  impl_->dynamics->rayTest(bt(origin), bt(to), cb);
  std::stable_sort(hits.begin(), hits.end(),
                   [](const Hit& a, const Hit& b) { return a.fraction < b.fraction; });
  for (const Hit& h : hits) {
    RaycastHit r;
    if (toHit(h, origin, to, r)) out.push_back(r);
  }
  return static_cast<int>(out.size());
}

bool PhysicsWorld::sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              float maxDistance, RaycastHit& hit, std::uint32_t layerMask, bool hitTriggers,
                              bool staticOnly) const {
  const_cast<PhysicsWorld*>(this)->flush();
  if (glm::length(direction) < 1e-9f || !(maxDistance > 0) || !(radius > 0)) return false;
  const glm::vec3 to = origin + glm::normalize(direction) * std::min(maxDistance, 1e6f);
  btSphereShape sphere(radius);
  Filter f{layerMask, hitTriggers, nullptr, nullptr, staticOnly};
  SweepCollector cb(f);
  impl_->dynamics->convexSweepTest(&sphere, bt(origin, glm::quat(1, 0, 0, 0)), bt(to, glm::quat(1, 0, 0, 0)),
                                   cb);
  if (!cb.hasHit()) return false;
  ColliderProxy* c = colliderOf(cb.best.object, cb.best.index);
  if (!c) return false;
  hit.collider = c->c;
  hit.point = gl(cb.point);
  hit.normal = glm::normalize(gl(cb.best.normal));
  hit.distance = glm::length(to - origin) * cb.best.fraction;
  return true;
}

namespace {
int overlap(PhysicsWorld::Impl& m, btCollisionShape& shape, const btTransform& pose,
            std::vector<Collider*>& out, std::uint32_t mask, bool triggers) {
  out.clear();
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  Filter f{mask, triggers, nullptr, &probe};
  OverlapCollector cb(f, &probe);
  m.dynamics->contactTest(&probe, cb);
  std::sort(cb.found.begin(), cb.found.end(),
            [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
  cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
  for (ColliderProxy* c : cb.found) out.push_back(c->c);
  return static_cast<int>(out.size());
}
}  // namespace

int PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                std::uint32_t layerMask, bool hitTriggers) const {
  const_cast<PhysicsWorld*>(this)->flush();
  btSphereShape sphere(std::max(radius, 1e-4f));
  return overlap(*impl_, sphere, bt(center, glm::quat(1, 0, 0, 0)), out, layerMask, hitTriggers);
}

int PhysicsWorld::overlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                             std::vector<Collider*>& out, std::uint32_t layerMask, bool hitTriggers) const {
  const_cast<PhysicsWorld*>(this)->flush();
  btBoxShape box(bt(glm::max(halfExtents, glm::vec3(1e-4f))));
  box.setMargin(0.f);
  return overlap(*impl_, box, bt(center, rotation), out, layerMask, hitTriggers);
}

namespace {

// The ray from `from` to `to` against a box, in the box's space: where it
// enters (as a fraction below `maxFraction`) and the face's world normal. A
// ray that starts inside meets the nearest face at once. The box is the one
// Bullet's own tests see (its half extents with the margin).
bool rayBox(const btBoxShape& box, const btTransform& x, const btVector3& from, const btVector3& to,
            float maxFraction, float& fraction, btVector3& normal) {
  const btVector3 h = box.getHalfExtentsWithMargin();
  const btTransform inv = x.inverse();
  const btVector3 a = inv(from);
  const btVector3 d = inv(to) - a;
  float t0 = 0.f, t1 = maxFraction, sign = 0.f;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-9f) {
      if (a[i] < -h[i] || a[i] > h[i]) return false;
      continue;
    }
    float tn = (-h[i] - a[i]) / d[i];
    float tf = (h[i] - a[i]) / d[i];
    float s = -1.f;  // moving up the axis, it enters through the lower face
    if (tn > tf) {
      std::swap(tn, tf);
      s = 1.f;
    }
    if (tn > t0) {
      t0 = tn;
      axis = i;
      sign = s;
    }
    t1 = std::min(t1, tf);
    if (t0 > t1) return false;
  }
  btVector3 n(0, 0, 0);
  if (axis >= 0) {
    n[axis] = sign;
  } else {
    int best = 0;
    for (int i = 1; i < 3; ++i)
      if (h[i] - std::abs(a[i]) < h[best] - std::abs(a[best])) best = i;
    n[best] = a[best] < 0 ? -1.f : 1.f;
  }
  fraction = t0;
  normal = x.getBasis() * n;
  return true;
}

}  // namespace

void PhysicsWorld::Impl::gatherWheelCandidates(const BodyProxy& b) {
  WheelCandidates& c = wheelCandidates;
  c.body = &b;
  c.step = steps;
  c.objects.clear();
  btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
  for (const WheelCollider* w : b.wheels) {
    glm::vec3 from, to;
    w->suspensionRay(from, to);
    lo.setMin(bt(from));
    lo.setMin(bt(to));
    hi.setMax(bt(from));
    hi.setMax(bt(to));
  }
  const btVector3 pad(0.01f, 0.01f, 0.01f);
  c.lo = lo - pad;
  c.hi = hi + pad;
  struct Collect : btDbvt::ICollide {
    Filter filter;
    std::vector<const btCollisionObject*>* out = nullptr;
    void Process(const btDbvtNode* leaf) override {
      const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (filter.pass(o)) out->push_back(o);
    }
  } collect;
  collect.filter = Filter{kAllLayers, false, &b.owner, nullptr};
  collect.out = &c.objects;
  const btDbvtVolume box = btDbvtVolume::FromMM(c.lo, c.hi);
  for (const btDbvt& set : broadphase.m_sets) set.collideTVNoStackAlloc(set.m_root, box, c.stack, collect);
}

bool PhysicsWorld::wheelCast(const glm::vec3& from, const glm::vec3& to, const RigidBody* ignore,
                             std::uint32_t mask, RaycastHit& hit) const {
  const Impl& m = *impl_;
  const Impl::WheelCandidates& c = m.wheelCandidates;
  const btVector3 a = bt(from), b = bt(to);
  const BodyProxy* body = ignore ? ignore->proxy_ : nullptr;
  const auto within = [&](const btVector3& p) {
    return p.x() >= c.lo.x() && p.y() >= c.lo.y() && p.z() >= c.lo.z() && p.x() <= c.hi.x() &&
           p.y() <= c.hi.y() && p.z() <= c.hi.z();
  };
  if (body && c.body == body && c.step == m.steps && within(a) && within(b)) {
    // The candidates of this body's wheels: boxes by a slab test, other
    // shapes by Bullet's test of the one object.
    Hit best;
    bool found = false;
    const btTransform rayFrom(btQuaternion::getIdentity(), a), rayTo(btQuaternion::getIdentity(), b);
    for (const btCollisionObject* o : c.objects) {
      if ((mask & layerBit(ownerOf(o)->layer)) == 0) continue;
      const btCollisionShape* shape = o->getCollisionShape();
      if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        float f;
        btVector3 n;
        if (rayBox(*static_cast<const btBoxShape*>(shape), o->getWorldTransform(), a, b, best.fraction, f,
                   n) &&
            (!found || f < best.fraction)) {
          best = Hit{o, -1, f, n};
          found = true;
        }
        continue;
      }
      RayCollector one(Filter{mask, false, nullptr, nullptr}, nullptr);
      one.m_closestHitFraction = best.fraction;
      one.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
      btCollisionWorld::rayTestSingle(rayFrom, rayTo, const_cast<btCollisionObject*>(o), shape,
                                      o->getWorldTransform(), one);
      if (one.hasHit() && (!found || one.best.fraction < best.fraction)) {
        best = one.best;
        found = true;
      }
    }
    return found && toHit(best, from, to, hit);
  }
  Filter f{mask, false, body ? &body->owner : nullptr, nullptr};
  RayCollector cb(f, nullptr);
  cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  m.dynamics->rayTest(a, b, cb);
  return cb.hasHit() && toHit(cb.best, from, to, hit);
}

bool PhysicsWorld::sweepCapsule(const CharacterMover& who, float radius, float height, const glm::vec3& from,
                                const glm::vec3& to, RaycastHit& hit, float& fraction) const {
  const_cast<PhysicsWorld*>(this)->flush();
  fraction = 1.f;
  if (from == to) return false;
  btCapsuleShape capsule(radius, std::max(height - 2 * radius, 0.f));
  const btCollisionObject* self = who.proxy_ ? who.proxy_->object.get() : nullptr;
  std::uint32_t mask = 0;
  for (int l = 0; l < kLayerCount; ++l)
    if (layersCollide(who.layer, l)) mask |= layerBit(l);
  Filter f{mask, false, nullptr, self};
  SweepCollector cb(f, bt(to - from));
  impl_->dynamics->convexSweepTest(&capsule, bt(from, glm::quat(1, 0, 0, 0)), bt(to, glm::quat(1, 0, 0, 0)),
                                   cb, 0.f);
  if (!cb.hasHit()) return false;
  ColliderProxy* c = colliderOf(cb.best.object, cb.best.index);
  hit.collider = c ? c->c : nullptr;
  hit.point = gl(cb.point);
  hit.normal = glm::normalize(gl(cb.best.normal));
  fraction = cb.best.fraction;
  hit.distance = glm::length(to - from) * fraction;
  return true;
}

void PhysicsWorld::moved(Collider& c) {
  ColliderProxy* p = c.proxy_;
  if (!p || !p->object) return;
  const Transform& t = c.gameObject().transform();
  p->syncedPos = t.position();
  p->syncedRot = t.rotation();
  p->object->setWorldTransform(bt(p->syncedPos + p->syncedRot * p->desc.center, p->syncedRot));
  impl_->dynamics->updateSingleAabb(p->object.get());
}

// ---- collider bounds ------------------------------------------------------------------------

glm::vec3 Collider::boundsMin() const {
  btVector3 lo(0, 0, 0), hi(0, 0, 0);
  if (proxy_ && proxy_->object) {
    proxy_->object->getCollisionShape()->getAabb(proxy_->object->getWorldTransform(), lo, hi);
  } else if (proxy_ && proxy_->body && proxy_->body->body && proxy_->shape) {
    const btTransform x =
        proxy_->body->body->getWorldTransform() * bt(proxy_->localPos - proxy_->body->com, proxy_->localRot);
    proxy_->shape->getAabb(x, lo, hi);
  }
  return gl(lo);
}

glm::vec3 Collider::boundsMax() const {
  btVector3 lo(0, 0, 0), hi(0, 0, 0);
  if (proxy_ && proxy_->object) {
    proxy_->object->getCollisionShape()->getAabb(proxy_->object->getWorldTransform(), lo, hi);
  } else if (proxy_ && proxy_->body && proxy_->body->body && proxy_->shape) {
    const btTransform x =
        proxy_->body->body->getWorldTransform() * bt(proxy_->localPos - proxy_->body->com, proxy_->localRot);
    proxy_->shape->getAabb(x, lo, hi);
  }
  return gl(hi);
}

std::uint64_t Collider::physicsId() const {
  return proxy_ ? proxy_->id : 0;
}

float RigidBody::effectiveMassAt(const glm::vec3& worldPoint, const glm::vec3& dir) const {
  if (!proxy_ || !proxy_->body || proxy_->body->getInvMass() <= 0) return mass;
  const btRigidBody& body = *proxy_->body;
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
