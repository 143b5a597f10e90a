#pragma once
// Colliders: the shapes that take part in physics. A collider on an object
// with a rigid body (on the object or a parent) is part of that body; one
// without is static (it follows its object's transform when moved). A
// trigger collider is a zone: it pushes nothing and reports zone enter,
// stay and exit to the components of both objects. Colliders join the
// physics world when enabled and leave it when disabled or destroyed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/physics/PhysicsTypes.hpp"

namespace boleia {

class Mesh;
class PhysicsWorld;

enum class ShapeKind : std::int32_t { Box, Sphere, Capsule, ConvexHull, TriangleMesh, Heightfield };

// A collider's shape in its object's space, before the object's scale.
struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 center{0.f};
  glm::vec3 size{1.f};  // box: full size
  float radius = 0.5f;  // sphere, capsule
  float height = 2.f;   // capsule: end to end, caps included
  int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
  const Mesh* mesh = nullptr;
  // heightfield: heights row by row (x fastest), `columns` to a row, the
  // samples `spacing` apart; the grid's corner sample 0 is at the object's
  // origin (plus center) and the heights are metres above it.
  const std::vector<float>* heights = nullptr;
  int columns = 0;
  float spacing = 1.f;
};

class Collider : public Component {
 public:
  // Scene fields.
  bool isTrigger = false;
  glm::vec3 center{0.f};
  float friction = 0.6f;   // physics material
  float bounciness = 0.f;  // 0 (no bounce) .. 1
  std::int32_t layer = 0;  // 0..31

  // The body this collider belongs to (this object or a parent), or null.
  RigidBody* attachedRigidBody() const;
  // Axis-aligned world bounds as of the last physics step (zero before).
  glm::vec3 boundsMin() const;
  glm::vec3 boundsMax() const;
  // A stable number per registration, for ordering (not a pointer).
  std::uint64_t physicsId() const;
  bool inWorld() const { return proxy_.valid(); }

  virtual void describe(ShapeDesc& out) const = 0;
  // Call after changing a shape field at run time (size, radius, mesh,
  // isTrigger, center, layer); the world rebuilds the shape before its next
  // step. Scene fields set before the collider is enabled need no call.
  void shapeChanged();

  ~Collider() override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsHandle proxy_;
};

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.f};
  void describe(ShapeDesc& out) const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  void describe(ShapeDesc& out) const override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.f;
  std::int32_t direction = 1;  // 0 x, 1 y, 2 z
  void describe(ShapeDesc& out) const override;
};

// A mesh from the resource library (scene field "mesh") or set by code. As
// a convex hull it can be part of a moving body; as a triangle mesh it is
// static only (on a body it is skipped, with a warning).
class MeshCollider : public Collider {
 public:
  std::shared_ptr<Mesh> mesh;
  std::string meshName;
  bool convex = false;

  void awake() override;
  void describe(ShapeDesc& out) const override;
};

// Ground as a grid of heights (static only): `columns` samples along x to a
// row, rows along z, `spacing` metres apart, sample 0 at the object's origin
// plus `center`; between samples the ground is flat triangles. Cheaper than
// a triangle mesh of the same ground and without its seams between triangles.
class HeightfieldCollider : public Collider {
 public:
  std::int32_t columns = 2;
  float spacing = 1.f;
  std::vector<float> heights;  // row by row, x fastest; rows = size / columns

  std::int32_t rows() const { return columns > 0 ? static_cast<std::int32_t>(heights.size()) / columns : 0; }
  // Whether the fields describe a grid (at least 2 x 2 samples, whole rows,
  // a spacing above zero); one that does not collides with nothing.
  bool usable() const;
  // The height (above the object) at a point of the grid's plane, local x
  // and z, on the triangles the physics uses; 0 outside the grid.
  float heightAt(float x, float z) const;
  void describe(ShapeDesc& out) const override;
};

}  // namespace boleia
