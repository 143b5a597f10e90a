/*
 * Registers the scene fields of the collider components, passes their enable, disable, destroy and
 * change events on to the engine's PhysicsWorld, and turns the fields of each kind into a
 * ShapeDesc. The describe() methods only copy what the fields hold at that moment, so an edit made
 * at run time has to be announced through shapeChanged(), which marks the collider dirty in the
 * world. The heightfield also answers height queries itself, under the same usable() test that
 * decides what it describes.
 */
#include "platform/physics/Collider.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/resources/ResourceLibrary.hpp"

namespace boleia {

namespace {
template <class T>
void colliderFields(TypeBuilder<T>& t) {
  t.field("isTrigger", &Collider::isTrigger);
  t.field("center", &Collider::center);
  t.field("friction", &Collider::friction);
  t.field("bounciness", &Collider::bounciness);
  t.field("layer", &Collider::layer);
}
}  // namespace

BOLEIA_COMPONENT(BoxCollider) {
  colliderFields(t);
  t.field("size", &BoxCollider::size);
}
BOLEIA_COMPONENT(SphereCollider) {
  colliderFields(t);
  t.field("radius", &SphereCollider::radius);
}
BOLEIA_COMPONENT(CapsuleCollider) {
  colliderFields(t);
  t.field("radius", &CapsuleCollider::radius);
  t.field("height", &CapsuleCollider::height);
  t.field("direction", &CapsuleCollider::direction);
}
BOLEIA_COMPONENT(HeightfieldCollider) {
  colliderFields(t);
  t.field("columns", &HeightfieldCollider::columns);
  t.field("spacing", &HeightfieldCollider::spacing);
  t.field("heights", &HeightfieldCollider::heights);
  t.check([](const HeightfieldCollider& h, ComponentCheck& k) {
    if (!h.usable())
      k.error("heights", "expected whole rows of `columns` heights, at least 2 x 2, with a spacing above 0");
  });
}
BOLEIA_COMPONENT(MeshCollider) {
  colliderFields(t);
  t.field("mesh", &MeshCollider::meshName);
  t.field("convex", &MeshCollider::convex);
}

// Walks from this object up through its parents and takes the nearest body that is active and
// enabled. A disabled body is passed over, so the collider can end up with one further up.
RigidBody* Collider::attachedRigidBody() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* rb = o->getComponent<RigidBody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::shapeChanged() {
  if (PhysicsWorld* w = PhysicsWorld::find(engine())) w->markDirty(*this);
}

Collider::~Collider() {
  // Without a valid handle there is no registration to drop, and the world itself may be gone
  // already.
  if (proxy_.valid())
    if (PhysicsWorld* w = PhysicsWorld::find(engine())) w->forget(*this);
}

void Collider::onEnable() {
  PhysicsWorld::of(engine()).add(*this);
}

void Collider::onDisable() {
  if (PhysicsWorld* w = PhysicsWorld::find(engine())) w->remove(*this);
}

void BoxCollider::describe(ShapeDesc& out) const {
  out.kind = ShapeKind::Box;
  out.center = center;
  out.size = size;
}

void SphereCollider::describe(ShapeDesc& out) const {
  out.kind = ShapeKind::Sphere;
  out.center = center;
  out.radius = radius;
}

void CapsuleCollider::describe(ShapeDesc& out) const {
  out.kind = ShapeKind::Capsule;
  out.center = center;
  out.radius = radius;
  out.height = height;
  out.direction = direction;
}

void MeshCollider::awake() {
  // A mesh set by code wins over the name; a failed lookup only warns and leaves the mesh null.
  if (!mesh && !meshName.empty()) {
    mesh = ResourceLibrary::of(engine()).mesh(meshName);
    if (!mesh)
      engine().log().warn("{} (MeshCollider): no mesh named '{}' in the resource library",
                          gameObject().path(), meshName);
  }
}

void MeshCollider::describe(ShapeDesc& out) const {
  out.kind = convex ? ShapeKind::ConvexHull : ShapeKind::TriangleMesh;
  out.center = center;
  out.mesh = mesh.get();
}

bool HeightfieldCollider::usable() const {
  // The columns test comes first because it keeps the remainder from dividing by zero. Twelve
  // heights in 4 columns make 3 rows and pass; four heights make 1 row and fail.
  return columns >= 2 && spacing > 0.f && heights.size() % static_cast<std::size_t>(columns) == 0 &&
         rows() >= 2;
}

float HeightfieldCollider::heightAt(float x, float z) const {
  if (!usable()) return 0.f;
  const float gx = (x - center.x) / spacing, gz = (z - center.z) / spacing;
  if (gx < 0.f || gz < 0.f || gx > static_cast<float>(columns - 1) || gz > static_cast<float>(rows() - 1))
    return 0.f;
  // A point on the far edge belongs to the last square: with 5 columns, gx = 4 gives i = 3 and fx
  // = 1, so i + 1 stays inside the row.
  const int i = std::min(static_cast<int>(gx), columns - 2);
  const int j = std::min(static_cast<int>(gz), rows() - 2);
  const float fx = gx - static_cast<float>(i), fz = gz - static_cast<float>(j);
  const auto at = [&](int a, int b) {
    return heights[static_cast<std::size_t>(b) * static_cast<std::size_t>(columns) +
                   static_cast<std::size_t>(a)];
  };
  // Each square is cut along the diagonal from (i, j) to (i+1, j+1), as the
  // physics cuts it.
  const float h00 = at(i, j), h11 = at(i + 1, j + 1);
  // With h00 = 0, the (i+1, j) corner at 1, h11 = 3, fx = 0.75 and fz = 0.5, the first branch
  // gives 0 + 0.75 + 1 = 1.75.
  const float h = fx >= fz ? h00 + (at(i + 1, j) - h00) * fx + (h11 - at(i + 1, j)) * fz
                           : h00 + (at(i, j + 1) - h00) * fz + (h11 - at(i, j + 1)) * fx;
  return h + center.y;
}

void HeightfieldCollider::describe(ShapeDesc& out) const {
  out.kind = ShapeKind::Heightfield;
  out.center = center;
  out.heights = &heights;
  // Zero columns tells the reader of the description that there is no grid.
  out.columns = usable() ? columns : 0;
  out.spacing = spacing;
}

}  // namespace boleia
