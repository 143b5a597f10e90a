// Queries: rays, sweeps and overlaps through Bullet's collectors, and the
// suspension rays of the wheels, which meet one body's candidates (found
// once per step) by a slab test for boxes and Bullet's test of the one
// object for other shapes.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/physics/CharacterMover.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"
#include "platform/physics/WheelCollider.hpp"

namespace boleia {

namespace {

// The one rule for which objects a query may meet, shared by the three collectors and the wheel
// candidates. An object without an owner is refused.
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
    // The test for a null w->body keeps static colliders in the query: without it they would match
    // an ignoreBody whose own body is null.
    if (ignoreBody && w->body && w->body == ignoreBody->body) return false;
    return (mask & layerBit(w->layer)) != 0;
  }
};

using Hit = QueryHit;

// Collects ray hits in two ways. With a null `all`, each hit shortens the ray and `best` ends as
// the nearest; with a list, the ray keeps its length and each reported hit is stored.
class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(const Filter& f, std::vector<Hit>* all) : filter_(f), all_(all) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.pass(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Hit h;
    h.object = r.m_collisionObject;
    // For a compound, Bullet puts the child's number in m_triangleIndex and leaves m_shapePart at
    // -1. An index of -1 means the object was hit as a whole; colliderOf later turns object and
    // index into a collider.
    h.index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    if (r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart >= 0) h.index = r.m_localShapeInfo->m_shapePart;
    h.fraction = r.m_hitFraction;
    h.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // hasHit() tests this pointer, so it must be set in both modes.
    m_collisionObject = r.m_collisionObject;
    if (all_) {
      all_->push_back(h);
      // Returning the unchanged fraction tells Bullet to go on reporting farther hits.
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

// Keeps the nearest hit of a swept shape. A nonzero `motion` also drops faces that the shape
// leaves or slides along; the default zero turns that check off, as in sphereCast.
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
    // For sweeps hasHit() means a fraction below 1, so this line both records the hit and shuts
    // out farther ones.
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
  Hit best;
  btVector3 point{0, 0, 0};

 private:
  Filter filter_;
  btVector3 motion_;
};

// Gathers the collider behind each touching contact point. One collider may be found several
// times, once per point, and overlap() removes the repeats.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(const Filter& f, const btCollisionObject* probe) : filter_(f), probe_(probe) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.pass(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports points of shapes that are near but still apart; a positive distance
    // marks those.
    if (cp.getDistance() > 0) return 0;
    // Bullet may pass the pair in either order, so the side that is not the probe is looked up,
    // along with its matching index.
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

// Null-safe, because sweepCapsule can report a hit without a collider.
RigidBody* RaycastHit::rigidBody() const {
  return collider ? collider->attachedRigidBody() : nullptr;
}
GameObject* RaycastHit::gameObject() const {
  return collider ? &collider->gameObject() : nullptr;
}

namespace {
// Turns a raw hit into the caller's form and leaves `out` untouched when no collider belongs to
// it. On a ray 10 long, fraction 0.25 gives distance 2.5.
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
  // Even a const query flushes first, so that joins, leaves and edits made since the last step
  // count.
  const_cast<PhysicsWorld*>(this)->flush();
  // Written as a negation so that a NaN distance is refused too.
  if (glm::length(direction) < 1e-9f || !(maxDistance > 0)) return false;
  // The cap keeps the end point finite: an infinite maxDistance becomes a ray of 1e6.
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
  // The buffer is shared by all calls on this world, so two of them must not run at the same time.
  std::vector<Hit>& hits = impl_->rayHits;  // kept between calls: no allocation once grown
  hits.clear();
  RayCollector cb(f, &hits);
  impl_->dynamics->rayTest(bt(origin), bt(to), cb);
  // Bullet reports hits in no useful order. Sorting puts the nearest first, and the stable sort
  // keeps equal fractions in the order reported.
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
  // This is how far the sphere's centre travels, not the distance to the contact point. With
  // radius 0.5, a wall 10 away and maxDistance 20, the fraction is about 0.475 and the distance
  // about 9.5.
  hit.distance = glm::length(to - origin) * cb.best.fraction;
  return true;
}

namespace {
// Tests a temporary object that never joins the world. Sorting by id makes the result independent
// of Bullet's contact order and brings repeats together, which std::unique needs.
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
  // A zero or negative radius becomes a tiny sphere, so the call acts much like a point test.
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
  // Starting t0 at 0 rejects boxes behind the ray, whose exit is negative. Starting t1 at
  // maxFraction rejects boxes entered beyond the best hit so far.
  float t0 = 0.f, t1 = maxFraction, sign = 0.f;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces cannot be divided by d[i]; it either stays between them
    // or misses the box.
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
    // No entry was found, so the ray starts inside. With half extents (1, 2, 1) and a = (0.5, 0,
    // 0.9) the gaps are 0.5, 2 and 0.1, so the normal is +Z.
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

// Finds once what all wheels of a body could meet: one box around all their suspension rays is
// looked up in the broadphase. The body and step number stored here tell wheelCast whether the
// list still applies.
void PhysicsWorld::Impl::gatherWheelCandidates(const BodyProxy& b) {
  WheelCandidates& c = wheelCandidates;
  c.body = &b;
  c.step = steps;
  c.objects.clear();
  // Starts inverted, so the first point sets both corners. For a body without wheels it stays
  // inverted, and wheelCast finds no point within it.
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
  // All layers pass here because the list serves every wheel; wheelCast applies the mask of each
  // call.
  collect.filter = Filter{kAllLayers, false, &b.owner, nullptr};
  collect.out = &c.objects;
  const btDbvtVolume box = btDbvtVolume::FromMM(c.lo, c.hi);
  // Bullet's dynamic tree broadphase keeps moving and resting objects in two separate trees, so
  // both are searched.
  for (const btDbvt& set : broadphase.m_sets) set.collideTVNoStackAlloc(set.m_root, box, c.stack, collect);
}

// Casts one suspension ray, through the gathered list when it fits and through the whole world
// otherwise. Unlike the other queries here it does not flush.
bool PhysicsWorld::wheelCast(const glm::vec3& from, const glm::vec3& to, const RigidBody* ignore,
                             std::uint32_t mask, RaycastHit& hit) const {
  const Impl& m = *impl_;
  const Impl::WheelCandidates& c = m.wheelCandidates;
  const btVector3 a = bt(from), b = bt(to);
  const BodyProxy* body = ignore ? m.proxyOf(*ignore) : nullptr;
  const auto within = [&](const btVector3& p) {
    return p.x() >= c.lo.x() && p.y() >= c.lo.y() && p.z() >= c.lo.z() && p.x() <= c.hi.x() &&
           p.y() <= c.hi.y() && p.z() <= c.hi.z();
  };
  // The list holds raw object pointers found in one step and one box, so another step, another
  // body or an end outside the box rules it out.
  if (body && c.body == body && c.step == m.steps && within(a) && within(b)) {
    // The candidates of this body's wheels: boxes by a slab test, other
    // shapes by Bullet's test of the one object.
    Hit best;
    bool found = false;
    // Unrotated ends (an identity basis, not one made from a quaternion).
    const btTransform rayFrom(btMatrix3x3::getIdentity(), a), rayTo(btMatrix3x3::getIdentity(), b);
    for (const btCollisionObject* o : c.objects) {
      // rayTestSingle does not call needsCollision, so the layer has to be checked here.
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
      // Starting from the best fraction so far lets Bullet discard farther hits by itself.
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
  // The same GJK ray test as for single objects above, so convex shapes are tested alike on both
  // paths.
  cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  m.dynamics->rayTest(a, b, cb);
  return cb.hasHit() && toHit(cb.best, from, to, hit);
}

// Sweeps an upright capsule for a mover, ignoring triggers and its own object. `fraction` is the
// free part of the path and stays 1 when nothing blocks it, even if the ends are equal.
bool PhysicsWorld::sweepCapsule(const CharacterMover& who, float radius, float height, const glm::vec3& from,
                                const glm::vec3& to, RaycastHit& hit, float& fraction) const {
  const_cast<PhysicsWorld*>(this)->flush();
  fraction = 1.f;
  if (from == to) return false;
  // Bullet's capsule height leaves out the round caps: height 1.8 with radius 0.3 gives 1.2. When
  // the caps alone exceed the height, the clamp to 0 leaves a sphere.
  btCapsuleShape capsule(radius, std::max(height - 2 * radius, 0.f));
  const ColliderProxy* me = impl_->proxyOf(who);
  const btCollisionObject* self = me ? me->object.get() : nullptr;
  std::uint32_t mask = 0;
  for (int l = 0; l < kLayerCount; ++l)
    if (layersCollide(who.layer, l)) mask |= layerBit(l);
  Filter f{mask, false, nullptr, self};
  // Passing the motion lets a mover glide along a floor or wall it already touches without being
  // stopped by it.
  SweepCollector cb(f, bt(to - from));
  impl_->dynamics->convexSweepTest(&capsule, bt(from, glm::quat(1, 0, 0, 0)), bt(to, glm::quat(1, 0, 0, 0)),
                                   cb, 0.f);
  if (!cb.hasHit()) return false;
  ColliderProxy* c = colliderOf(cb.best.object, cb.best.index);
  // The sweep still counts as blocked when no collider is found for the object, so callers must
  // allow for a null collider here.
  hit.collider = c ? c->c : nullptr;
  hit.point = gl(cb.point);
  hit.normal = glm::normalize(gl(cb.best.normal));
  fraction = cb.best.fraction;
  hit.distance = glm::length(to - from) * fraction;
  return true;
}

}  // namespace boleia
