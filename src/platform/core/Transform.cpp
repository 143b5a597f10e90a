/*
 * Converts between local and world poses and between quaternions and Euler angles. World setters
 * turn their argument into the parent's space and go through the local setters, which mark the
 * cached pose stale. A later world read calls rebuild, which asks for the parent's world() first
 * and so refreshes stale ancestors on the way.
 */
#include "platform/core/Transform.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"

namespace boleia {

namespace {
float wrapDegrees(float d) {
  d = std::fmod(d, 360.f);
  if (d < 0) d += 360.f;
  // Adding 360 to a tiny negative rounds to 360 in float, which would fall outside [0, 360).
  if (d >= 359.9999f) d = 0;
  return d;
}
}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::mat4_cast(localRotation_);
  // Scaling the rotation's columns gives translation times rotation times scale without matrix
  // products.
  m[0] *= localScale_.x;
  m[1] *= localScale_.y;
  m[2] *= localScale_.z;
  m[3] = glm::vec4(localPosition_, 1.f);
  return m;
}

void Transform::rebuild() const {
  const Transform* p = parent();
  if (!p) {
    world_.matrix = localMatrix();
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  } else {
    const WorldPose& up = p->world();
    world_.matrix = up.matrix * localMatrix();
    world_.rotation = glm::normalize(up.rotation * localRotation_);
    world_.scale = up.scale * localScale_;
  }
  stale_ = false;
}

void Transform::markStale() {
  stale_ = true;
  GameObject& o = *owner_;
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    Transform& child = o.child(i)->transform();
    if (!child.stale_) child.markStale();
  }
}

void Transform::setPosition(const glm::vec3& world) {
  const Transform* p = parent();
  setLocalPosition(p ? glm::vec3(p->worldToLocalMatrix() * glm::vec4(world, 1.f)) : world);
}

void Transform::setRotation(const glm::quat& world) {
  const Transform* p = parent();
  // With the parent at yaw 90, a world yaw of 120 becomes a local yaw of 30.
  setLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

void Transform::rotate(const glm::vec3& eulerDeg, Space space) {
  const glm::quat delta = quatFromEuler(eulerDeg);
  if (space == Space::Self) {
    setLocalRotation(localRotation_ * delta);
  } else {
    setRotation(delta * rotation());
  }
}

void Transform::translate(const glm::vec3& delta, Space space) {
  // Self turns delta by the rotation only, so on an object scaled by 2 a delta of 1 still moves 1
  // world unit.
  setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.f));
}

glm::quat Transform::quatFromEuler(const glm::vec3& deg) {
  const glm::vec3 r = glm::radians(deg);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::eulerFromQuat(const glm::quat& q) {
  // m = Ry * Rx * Rz; glm matrices are column-major: m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Equals -sin(x) for this rotation order.
  const float m12 = m[2][1];
  float x, y, z;
  if (std::abs(m12) < 0.99999f) {
    x = std::asin(-m12);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near x = ±90 yaw and roll turn about the same axis, so yaw takes both and roll is 0: (90,
    // 40, 10) reads back as (90, 30, 0).
    x = m12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

}  // namespace boleia
