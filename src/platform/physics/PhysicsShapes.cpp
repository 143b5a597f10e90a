// A collider's shape, scaled by its object, and where it goes: a part of
// its body's (compound) shape, or a Bullet object of its own (static, a
// zone, or a zone or mover that follows its object).
// The heightfield's header shadows its own members' names.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#pragma GCC diagnostic pop

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"
#include "platform/render/Mesh.hpp"

namespace boleia {

// Works out the shape in world scale before anything is built: makeShape reads the result from
// p.desc, and placeCollider calls the two in that order. Sizes take the absolute scale, so a
// mirrored object never gets a negative extent, while the centre takes the signed scale and is
// mirrored with the object. The centre is not rotated here; that happens when a world pose is
// made.
void PhysicsWorld::Impl::describe(ColliderProxy& p) {
  ShapeDesc d;
  p.c->describe(d);
  const glm::vec3 s = glm::abs(p.c->gameObject().transform().lossyScale());
  d.center *= p.c->gameObject().transform().lossyScale();
  switch (d.kind) {
    case ShapeKind::Box:
      d.size *= s;
      break;
    case ShapeKind::Sphere:
      // A sphere cannot be stretched, so the largest axis wins: radius 0.5 under scale (1, 2, 3)
      // becomes 1.5.
      d.radius *= std::max({s.x, s.y, s.z});
      break;
    case ShapeKind::Capsule: {
      const int a = std::clamp(d.direction, 0, 2);
      const float axis = s[a];
      // The two axes other than a, found by wrapping round: for a = 1 they are s[2] and s[0]. The
      // larger one scales the radius, so the capsule stays round.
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
    case ShapeKind::Heightfield:
      // Bullet centres the grid on its shape's origin: the shape goes half
      // the grid over and halfway up the heights, so sample 0 sits at the
      // object's origin and the heights are metres above it.
      if (d.columns >= 2 && d.heights && !d.heights->empty()) {
        const auto [low, high] = std::minmax_element(d.heights->begin(), d.heights->end());
        const int rows = static_cast<int>(d.heights->size()) / d.columns;
        // Added after the scaling above, so the object's scale does not touch this offset. With 3
        // columns, 3 rows, spacing 2 and heights from 1 to 5, the centre moves by (2, 3, 2).
        d.center += glm::vec3(static_cast<float>(d.columns - 1) * d.spacing * 0.5f, (*low + *high) * 0.5f,
                              static_cast<float>(rows - 1) * d.spacing * 0.5f);
      }
      break;
  }
  p.desc = d;
}

// Builds p.shape from p.desc, so describe must have run first. The old shape goes before its data,
// because mesh and heightfield shapes point into arrays that the proxy holds. Any collision object
// using the old shape must be gone too, which is why placeCollider drops it first.
void PhysicsWorld::Impl::makeShape(ColliderProxy& p) {
  p.shape.reset();
  p.meshArray.reset();
  p.heightData.clear();
  const ShapeDesc& d = p.desc;
  switch (d.kind) {
    case ShapeKind::Box:
      // Bullet takes half extents. The floor keeps a flat or zero-sized box from having no
      // thickness.
      p.shape = std::make_unique<btBoxShape>(bt(glm::max(d.size * 0.5f, glm::vec3(1e-3f))));
      break;
    case ShapeKind::Sphere:
      p.shape = std::make_unique<btSphereShape>(std::max(d.radius, 1e-3f));
      break;
    case ShapeKind::Capsule: {
      const float r = std::max(d.radius, 1e-3f);
      // Bullet's capsule height runs between the centres of the two caps, so both radii come off:
      // height 2 with radius 0.5 leaves 1. A height below the diameter gives 0, which is a sphere.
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
      // Passing false puts off the bounds update, which would otherwise run for each point;
      // recalcLocalAabb does it once at the end. A missing or empty mesh leaves a single point at
      // the origin.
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
      // Bullet reads these arrays in place and does not copy them, so they live in the proxy and
      // must not be resized while the shape exists. The triangle count rounds down, so 7 indices
      // make 2 triangles.
      btIndexedMesh m;
      m.m_numTriangles = static_cast<int>(p.meshIndices.size() / 3);
      m.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(p.meshIndices.data());
      m.m_triangleIndexStride = 3 * sizeof(int);
      m.m_numVertices = static_cast<int>(p.meshVertices.size());
      m.m_vertexBase = reinterpret_cast<const unsigned char*>(p.meshVertices.data());
      // A btVector3 is wider than three floats, so the stride has to be its full size for Bullet
      // to step over the padding.
      m.m_vertexStride = sizeof(btVector3);
      m.m_indexType = PHY_INTEGER;
      m.m_vertexType = PHY_FLOAT;
      p.meshArray = std::make_unique<btTriangleIndexVertexArray>();
      p.meshArray->addIndexedMesh(m, PHY_INTEGER);
      p.shape = std::make_unique<btBvhTriangleMeshShape>(p.meshArray.get(), true);
      break;
    }
    case ShapeKind::Heightfield: {
      // A grid needs at least two columns and two full rows to hold one square; anything less gets
      // the same tiny box as an empty mesh.
      if (d.columns < 2 || !d.heights || d.heights->size() < 2 * static_cast<std::size_t>(d.columns)) {
        p.shape = std::make_unique<btBoxShape>(btVector3(1e-3f, 1e-3f, 1e-3f));
        break;
      }
      // The shape keeps a pointer to the samples, so it is given the proxy's own copy, which stays
      // put if the source heights change.
      p.heightData = *d.heights;
      const auto [low, high] = std::minmax_element(p.heightData.begin(), p.heightData.end());
      const int rows = static_cast<int>(p.heightData.size() / static_cast<std::size_t>(d.columns));
      // Each square cut along its (i, j)-(i+1, j+1) diagonal, as the drawn
      // ground and HeightfieldCollider::heightAt cut it.
      auto field = std::make_unique<btHeightfieldTerrainShape>(d.columns, rows, p.heightData.data(), *low,
                                                               *high, 1, true);
      field->setLocalScaling(btVector3(d.spacing, 1.f, d.spacing));
      p.shape = std::move(field);
      break;
    }
  }
}

// Looks on the collider's own object first and then up through its parents, so the nearest live
// body wins. A body with no proxy, or a dead one, is passed over and the search goes on. Null
// means the collider belongs to no body.
BodyProxy* PhysicsWorld::Impl::findBody(const Collider& c) {
  for (const GameObject* o = &c.gameObject(); o; o = o->parent()) {
    for (const auto& comp : o->components()) {
      const auto* rb = dynamic_cast<const RigidBody*>(comp.get());
      if (!rb) continue;
      if (BodyProxy* p = proxyOf(*rb); p && !p->dead) return p;
    }
  }
  return nullptr;
}

void PhysicsWorld::Impl::dropColliderObject(ColliderProxy& p) {
  if (p.object) {
    // The world holds a raw pointer to the object, so it has to be taken out before it is freed.
    dynamics->removeCollisionObject(p.object.get());
    p.object.reset();
  }
}

void PhysicsWorld::Impl::placeCollider(ColliderProxy& p) {
  dropColliderObject(p);
  if (p.body) {
    // The body it was part of is marked for a rebuild even if the collider ends up on that same
    // body again, since the shape is about to be replaced.
    p.body->dirty = true;
    anyDirty = true;
  }
  p.body = nullptr;
  p.childIndex = -1;
  describe(p);
  makeShape(p);
  p.trigger = p.c->isTrigger;
  // A mover stays an object of its own, even with a rigid body above it.
  BodyProxy* body = p.mover ? nullptr : findBody(*p.c);
  p.owner.layer = std::clamp(p.c->layer, 0, 31);
  p.owner.collider = &p;
  if (body && !p.trigger &&
      (p.desc.kind == ShapeKind::TriangleMesh || p.desc.kind == ShapeKind::Heightfield)) {
    world.engine().log().warn(
        "{}: a triangle mesh or heightfield collider cannot move with a rigid body; it is "
        "left out",
        p.c->gameObject().path());
    p.owner.body = body;
    p.dirty = false;
    return;
  }
  if (body && !p.trigger) {
    // No Bullet object is made here: the shape joins when the dirty body is rebuilt, and
    // takeTransforms skips colliders without an object.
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
  // Remembering the pose used here lets takeTransforms leave the object alone until its transform
  // really changes.
  p.syncedPos = t.position();
  p.syncedRot = t.rotation();
  o->setWorldTransform(bt(p.syncedPos + p.syncedRot * p.desc.center, p.syncedRot));
  o->setActivationState(p.owner.moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  p.object = std::move(o);
  dynamics->addCollisionObject(p.object.get(), btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
  p.dirty = false;
}

}  // namespace boleia
