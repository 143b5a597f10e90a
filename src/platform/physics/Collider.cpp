#include "platform/physics/Collider.hpp"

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
BOLEIA_COMPONENT(MeshCollider) {
  colliderFields(t);
  t.field("mesh", &MeshCollider::meshName);
  t.field("convex", &MeshCollider::convex);
}

RigidBody* Collider::attachedRigidBody() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* rb = o->getComponent<RigidBody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::shapeChanged() {
  if (PhysicsWorld* w = PhysicsWorld::find(engine())) w->markDirty(*this);
}

Collider::~Collider() {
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

}  // namespace boleia
