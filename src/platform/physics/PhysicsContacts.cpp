// Contacts: the zone dispatcher settles zone pairs of boxes by their
// separating axes; after the step the manifolds and those pairs make the
// step's sorted pair list, which is merged with the last step's to deliver
// zone enter, stay and exit and collision enter to the components.
#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"

namespace boleia {

namespace {

// Whether two boxes (half extents and world poses) overlap or touch.
bool boxesOverlap(const btVector3& ha, const btTransform& xa, const btVector3& hb, const btTransform& xb) {
  const btMatrix3x3 r = xa.getBasis().transposeTimes(xb.getBasis());  // b's axes in a's frame
  // A vector times a matrix multiplies by the transpose in Bullet, which here brings the offset
  // between the centres into a's frame.
  const btVector3 t = (xb.getOrigin() - xa.getOrigin()) * xa.getBasis();
  float ar[3][3];
  // The small addition matters when edges are nearly parallel: their cross product almost
  // vanishes, and rounding noise alone could otherwise pass for a gap.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) ar[i][j] = std::abs(r[i][j]) + 1e-6f;
  // The face axes of a. Two aligned unit cubes 1.2 apart compare 1.2 with 0.5 + 0.5 and are
  // separate; at exactly 1.0 they touch and count as overlapping.
  for (int i = 0; i < 3; ++i)
    if (std::abs(t[i]) > ha[i] + hb[0] * ar[i][0] + hb[1] * ar[i][1] + hb[2] * ar[i][2]) return false;
  for (int j = 0; j < 3; ++j) {
    const float d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(d) > ha[0] * ar[0][j] + ha[1] * ar[1][j] + ha[2] * ar[2][j] + hb[j]) return false;
  }
  // The nine axes across one edge of each box. Without them, tilted boxes that pass edge to edge
  // with a gap would be reported as overlapping.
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
  // Only direct children are looked at, so a compound nested inside another answers false.
  const auto* c = static_cast<const btCompoundShape*>(s);
  for (int i = 0; i < c->getNumChildShapes(); ++i)
    if (c->getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  return true;
}

// `fn(box, worldPose, partIndex)` for each box of an object made of boxes.
template <class Fn>
void forBoxes(const btCollisionObject* o, Fn&& fn) {
  // The casts rely on boxesOnly() having passed for this object. The part index is what
  // colliderOf() later uses to find the collider; a lone box is part 0.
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

bool isObjectOf(const ColliderProxy& c, const btCollisionObject* o) {
  // A collider is matched either by its own Bullet object or by the body it is a part of.
  return c.object.get() == o || (c.body && c.body->body.get() == o);
}

template <class Fn>
void deliverTo(GameObject& o, Fn& fn) {
  if (!o.activeInHierarchy() || o.destroying()) return;
  const auto& list = o.components();
  // Goes by index and reads the size each time round, because a hook may add components while the
  // list is being walked.
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i].get();
    if (!c->enabled() || c->destroyed()) continue;
    fn(*c);
    // A hook may switch the object off, and then its remaining components hear nothing.
    if (!o.activeInHierarchy()) return;
  }
}

template <class Fn>
void forListeners(ColliderProxy& self, Fn&& fn) {
  GameObject& o = self.c->gameObject();
  deliverTo(o, fn);
  RigidBody* rb = self.body ? self.body->rb : (self.owner.body ? self.owner.body->rb : nullptr);
  // The body's object is told only if it is a different one, so a collider sitting beside its body
  // does not report twice.
  if (rb && &rb->gameObject() != &o) deliverTo(rb->gameObject(), fn);
}

enum class Zone { Enter, Stay, Exit };

void zoneEvent(Engine& e, Zone kind, ColliderProxy& self, ColliderProxy& other) {
  Collider& oc = *other.c;
  forListeners(self, [&](Component& c) {
    const char* name = kind == Zone::Enter ? "onZoneEnter" : kind == Zone::Stay ? "onZoneStay" : "onZoneExit";
    // Caught for each component, so a hook that throws is reported and the other listeners still
    // get their event.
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

void zoneBoth(Engine& e, Zone kind, const Pair& p) {
  zoneEvent(e, kind, *p.a, *p.b);
  // Hooks on the first side may have left either collider dead, in which case the second side is
  // not told.
  if (!p.b->dead && !p.a->dead) zoneEvent(e, kind, *p.b, *p.a);
}

glm::vec3 velocityOf(const ColliderProxy& c) {
  const BodyProxy* b = c.body ? c.body : nullptr;
  // A collider without a body counts as standing still.
  return b ? b->preVelocity : glm::vec3(0.f);
}

void collisionEnter(Engine& e, const std::vector<StepContact>& contacts, const Pair& p) {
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
      // Stored normals follow the pair's order, smaller id first, so the second side sees them
      // reversed.
      cp.normal = sc.normalOnB * sign;
      cp.separation = sc.distance;
      // Further contact points are dropped once the fixed array is full.
      if (col.contactCount == Collision::kMaxContacts) break;
    }
  };
  // Both reports are filled before any hook runs, so what the first side does cannot alter what
  // the second is told. If a moves at 3 along x and b at -1, forA carries 4 and forB -4.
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

}  // namespace

// Bullet calls this for each overlapping pair of bounds; what zonePair() declines takes the usual
// route through a collision algorithm.
void ZoneDispatcher::nearPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                              const btDispatcherInfo& info) {
  auto& self = static_cast<ZoneDispatcher&>(dispatcher);
  if (!self.world_.zonePair(pair, dispatcher))
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Returns true when the pair is settled here, so that Bullet makes no manifold for it. Pairs
// without a zone, or with a shape other than boxes, return false and reach collect() as manifolds.
bool PhysicsWorld::Impl::zonePair(btBroadphasePair& pair, btCollisionDispatcher& d) {
  const auto* oa = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* ob = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!(oa->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) &&
      !(ob->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
    return false;
  if (!boxesOnly(oa) || !boxesOnly(ob)) return false;
  if (pair.m_algorithm) {  // from before the shapes were boxes
    // The memory belongs to the dispatcher, so the algorithm is destroyed in place and then handed
    // back.
    pair.m_algorithm->~btCollisionAlgorithm();
    d.freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
  }
  if (!d.needsCollision(oa, ob)) {
    // Both at rest: what overlapped stays overlapping, as Bullet keeps
    // the manifold of a pair it does not look at.
    for (const Pair& p : previous)
      if (p.zone &&
          ((isObjectOf(*p.a, oa) && isObjectOf(*p.b, ob)) || (isObjectOf(*p.a, ob) && isObjectOf(*p.b, oa))))
        zoneHits.push_back(p);
    return true;
  }
  // Tests each box of one object against each box of the other, so two bodies with several parts
  // can yield several collider pairs.
  forBoxes(oa, [&](const btBoxShape& ba, const btTransform& xa, int ia) {
    forBoxes(ob, [&](const btBoxShape& bb, const btTransform& xb, int ib) {
      if (boxesOverlap(ba.getHalfExtentsWithMargin(), xa, bb.getHalfExtentsWithMargin(), xb))
        addZonePair(colliderOf(oa, ia), colliderOf(ob, ib));
    });
  });
  return true;
}

void PhysicsWorld::Impl::addZonePair(ColliderProxy* a, ColliderProxy* b) {
  if (!a || !b || a == b || a->dead || b->dead) return;
  Pair p;
  // The smaller id goes first, so colliders 9 and 4 are stored as 4, 9 whichever way Bullet names
  // them. Sorting, removal of duplicates and the merge in dispatch() depend on this.
  const bool swap = a->id > b->id;
  p.a = swap ? b : a;
  p.b = swap ? a : b;
  p.idA = p.a->id;
  p.idB = p.b->id;
  p.zone = true;
  zoneHits.push_back(p);
}

void PhysicsWorld::Impl::collect() {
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
      // Bullet keeps points that are slightly apart. Solid pairs count up to 1 cm of gap, zones
      // only when touching or overlapping: a distance of 0.005 makes a collision but no zone
      // entry.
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
        // An object without contact response pushes nothing, so its points make no collision
        // unless a trigger is involved.
        if (!response) continue;
        StepContact sc;
        sc.idA = p.idA;
        sc.idB = p.idB;
        sc.point = (gl(pt.getPositionWorldOnA()) + gl(pt.getPositionWorldOnB())) * 0.5f;
        // Reordering the pair exchanges the two sides, so the normal is turned round with them.
        sc.normalOnB = gl(pt.m_normalWorldOnB) * (swap ? -1.f : 1.f);
        sc.distance = pt.getDistance();
        contacts.push_back(sc);
      }
      current.push_back(p);
    }
  }
  // The zone pairs found by zonePair() join those from the manifolds here, and the buffer is
  // emptied for the next step.
  current.insert(current.end(), zoneHits.begin(), zoneHits.end());
  zoneHits.clear();
  // Entries of one pair are alike (their contacts are found by ids), and
  // std::sort allocates nothing.
  std::sort(current.begin(), current.end());
  // Sorting has put equal pairs side by side, so comparing with the last one kept is enough. Four
  // contact points of one pair shrink to a single entry, while all four stay in `contacts`.
  std::size_t out = 0;
  for (std::size_t i = 0; i < current.size(); ++i) {
    if (out > 0 && current[out - 1].same(current[i])) continue;
    current[out++] = current[i];
  }
  current.resize(out);
}

void PhysicsWorld::Impl::dispatch() {
  // Merge walk of two sorted lists.
  std::size_t i = 0, j = 0;
  // With 1-2 and 1-3 in the previous list and 1-3 and 2-5 in the current one, 1-2 exits, 1-3 stays
  // and 2-5 enters. Solid pairs are reported on entry alone.
  while (i < previous.size() || j < current.size()) {
    if (j == current.size() || (i < previous.size() && previous[i] < current[j])) {
      const Pair& p = previous[i++];
      if (p.zone) zoneBoth(world.engine(), Zone::Exit, p);
    } else if (i == previous.size() || current[j] < previous[i]) {
      const Pair& p = current[j++];
      if (p.zone) {
        zoneBoth(world.engine(), Zone::Enter, p);
      } else {
        collisionEnter(world.engine(), contacts, p);
      }
    } else {
      const Pair& p = current[j++];
      ++i;
      if (p.zone) zoneBoth(world.engine(), Zone::Stay, p);
    }
  }
  // This step's list becomes the one to compare with next time; collect() clears the other and
  // reuses its storage.
  std::swap(previous, current);
}

// Takes out the pairs that involve this collider and delivers their zone exits at once, without
// waiting for the next dispatch().
void PhysicsWorld::Impl::leavePairs(ColliderProxy& c) {
  for (std::size_t i = 0; i < previous.size();) {
    // A copy, since the entry is erased before the hooks run. Erasing first also keeps a hook that
    // comes back here from sending the same exit twice.
    Pair p = previous[i];
    if (p.a != &c && p.b != &c) {
      ++i;
      continue;
    }
    previous.erase(previous.begin() + static_cast<std::ptrdiff_t>(i));
    if (p.zone) zoneBoth(world.engine(), Zone::Exit, p);
    // A hook may have changed the list; start over from the same place.
    i = std::min(i, previous.size());
  }
}

}  // namespace boleia
