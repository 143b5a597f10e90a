// The world itself: made on first use, its settings, and one step in order
// (each part lives in the file PhysicsWorldImpl.hpp names).
#include "platform/physics/PhysicsWorld.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"
#include "platform/physics/WheelCollider.hpp"

namespace boleia {

namespace {
// Each byte is mixed in before the multiply, so the order of the bytes counts. Passing one result
// in as the next h chains several blocks into a single hash, and overflow simply wraps.
std::uint64_t fnv(std::uint64_t h, const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}
}  // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& w) : world(w), filter(layerMatrix) {
  // By default all layers meet; setLayerCollision clears bits from there.
  std::fill(std::begin(layerMatrix), std::end(layerMatrix), kAllLayers);
  dispatcher = std::make_unique<ZoneDispatcher>(&config, *this);
  dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), &broadphase, &solver, &config);
  dynamics->setGravity(btVector3(0, -9.81f, 0));
  // Bullet then refreshes bounds only for active objects, so code that moves a static or sleeping
  // one must call updateSingleAabb itself, as takeTransforms and moved do.
  dynamics->setForceUpdateAllAabbs(false);
  dynamics->getSolverInfo().m_solverMode |= SOLVER_SIMD;
  dynamics->getPairCache()->setOverlapFilterCallback(&filter);
  current.reserve(256);
  previous.reserve(256);
  zoneHits.reserve(256);
  contacts.reserve(512);
}

// Joints go first because their constraints refer to bodies. All of it happens while the dynamics
// world still exists to remove things from.
PhysicsWorld::Impl::~Impl() {
  for (JointProxy* j : joints) dropJoint(*j);
  for (BodyProxy* b : bodies) dropBody(*b);
  for (ColliderProxy* c : colliders) dropColliderObject(*c);
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world must not point into it.
  // (Proxies that left are not looked at: their components may be gone.)
  for (ColliderProxy* c : impl_->colliders)
    if (!c->dead) c->c->proxy_ = {};
  for (BodyProxy* b : impl_->bodies)
    if (!b->dead) b->rb->proxy_ = {};
  for (JointProxy* j : impl_->joints)
    if (!j->dead) j->j->proxy_ = {};
  // Wheels have no proxy handle, only this flag, so clearing it is enough to let them register
  // with another world.
  for (WheelCollider* w : impl_->wheels) w->registered_ = false;
}

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
  if (PhysicsWorld* w = engine.services().get<PhysicsWorld>()) return *w;
  auto world = std::make_shared<PhysicsWorld>(engine);
  PhysicsWorld& ref = engine.services().provide(world);
  const double hz = engine.settings().number("physicsStepHz");
  // The engine's fixed step follows the build setting: 50 Hz gives 0.02 s.
  engine.time().setFixedDeltaTime(static_cast<float>(1.0 / hz));
  // The engine's callback holds the world weakly, so it does not keep the world alive and does
  // nothing once the world is gone.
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
  // Bullet keeps gravity per body, and its own call above passes over sleeping ones. This loop
  // reaches those too, and leaves out bodies that have gravity switched off.
  for (BodyProxy* b : impl_->bodies)
    if (b->body && b->gravity) b->body->setGravity(bt(g));
}

// Layer numbers wrap to 0..31, and both directions are written to keep the matrix symmetric: (3,
// 5, false) clears bit 5 in row 3 and bit 3 in row 5. That is why layersCollide can read a single
// row.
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
  for (ColliderProxy* c : impl_->colliders) c->dirty = true;
  for (BodyProxy* bp : impl_->bodies) bp->dirty = true;
  impl_->anyDirty = true;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  return (impl_->layerMatrix[a & 31] & layerBit(b)) != 0;
}

void PhysicsWorld::flush() {
  if (stepping_) return;
  impl_->flush();
}

// Does nothing for a zero or negative dt, or when a hook calls it during a step. From the moment
// stepping_ is set, wheels that join or leave are queued, and the public flush does nothing; the
// second flush below goes straight to Impl to get past that guard.
void PhysicsWorld::step(float dt) {
  if (stepping_ || dt <= 0) return;
  Impl& m = *impl_;
  m.lastDt = dt;
  m.flush();
  stepping_ = true;
  m.takeTransforms();
  m.flush();  // bodies rebuilt for changed fields
  // Also runs with no wheels left if the list has just changed, so that resolveWheels clears the
  // removed ones from their bodies.
  if (!m.wheels.empty() || m.wheelsDirty) m.simulateWheels(dt);
  if (!m.joints.empty()) m.driveHingeSprings();
  m.zoneHits.clear();
  // With 0 substeps Bullet advances exactly dt in one go, instead of saving up time and
  // interpolating on a clock of its own.
  m.dynamics->stepSimulation(dt, 0);
  ++m.steps;
  // Transforms are written before dispatch, so hooks see the poses of this step.
  m.writeTransforms();
  if (!m.joints.empty()) m.breakJoints();
  m.collect();
  m.dispatch();
  if (debugDraw_) m.debugCollect();
  // Has to be cleared before runPending, or the queued joins and leaves would just be queued
  // again.
  stepping_ = false;
  m.runPending();
}

// Compares bits, not values, so 0.0 and -0.0 hash differently. The order of the bodies and their
// ids count too. Nothing is flushed first, so waiting changes are not included.
std::uint64_t PhysicsWorld::stateHash() const {
  std::uint64_t h = 1469598103934665603ull;
  for (const BodyProxy* b : impl_->bodies) {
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
  // The size of the list, which can include entries that stateHash skips.
  s.bodies = static_cast<int>(impl_->bodies.size());
  s.colliders = static_cast<int>(impl_->colliders.size());
  for (const Pair& p : impl_->previous) (p.zone ? s.zonePairs : s.solidPairs)++;
  return s;
}

}  // namespace boleia
