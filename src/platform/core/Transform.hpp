#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// Axes: +X right, +Y up, +Z forward. Euler angles are in degrees and apply
// z first, then x, then y (roll, pitch, yaw), each about the parent's axes.
//
// The world pose is cached: changing a transform marks it and everything
// under it stale, and the next world read of a stale transform rebuilds it
// from its parent's (itself rebuilt first when stale). Reading a world
// position of an unchanged object is a lookup. A stale transform's children
// are always stale too, so marking stops at one that already is. The cache
// is main-thread state, like the rest of the scene.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace boleia {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const;

  glm::vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    invalidate();
  }
  glm::quat localRotation() const { return localRotation_; }
  void setLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    invalidate();
  }
  glm::vec3 localScale() const { return localScale_; }
  void setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    invalidate();
  }
  glm::vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
  void setLocalEulerAngles(const glm::vec3& deg) {
    localRotation_ = quatFromEuler(deg);
    invalidate();
  }

  glm::vec3 position() const { return glm::vec3(world().matrix[3]); }
  void setPosition(const glm::vec3& world);
  glm::quat rotation() const { return world().rotation; }
  void setRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  void setEulerAngles(const glm::vec3& deg) { setRotation(quatFromEuler(deg)); }
  // Scale of the whole chain, ignoring any skew from rotated parents.
  glm::vec3 lossyScale() const { return world().scale; }

  void rotate(const glm::vec3& eulerDeg, Space space = Space::Self);
  void translate(const glm::vec3& delta, Space space = Space::Self);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const { return world().matrix; }
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
  // Directions ignore scale and position.
  glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }
  glm::vec3 inverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
  }

  static glm::quat quatFromEuler(const glm::vec3& deg);
  // Angles in [0, 360).
  static glm::vec3 eulerFromQuat(const glm::quat& q);

  // The world pose is stale (rebuilt at the next world read).
  bool worldStale() const { return stale_; }

 private:
  friend class GameObject;
  struct WorldPose {
    glm::mat4 matrix{1.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};
  };

  const WorldPose& world() const {
    if (stale_) rebuild();
    return world_;
  }
  void rebuild() const;
  void invalidate() {
    if (!stale_) markStale();
  }
  // This transform and everything under it that is not stale already.
  void markStale();

  GameObject* owner_;
  mutable WorldPose world_;
  mutable bool stale_ = true;
  glm::vec3 localPosition_{0.f};
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};
};

}  // namespace boleia
