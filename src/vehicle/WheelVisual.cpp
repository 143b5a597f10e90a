#include "vehicle/WheelVisual.hpp"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Reflection.hpp"
#include "platform/physics/WheelCollider.hpp"

namespace boleia {

BOLEIA_COMPONENT(WheelVisual) {
  t.field("wheel", &WheelVisual::wheel);
}

void WheelVisual::start() {
  rest_ = transform().localPosition();
  restRotation_ = transform().localRotation();
}

void WheelVisual::lateUpdate() {
  WheelCollider* w = wheel.get();
  if (!w) return;
  glm::vec3 position;
  glm::quat rotation;
  w->getWorldPose(position, rotation);
  const GameObject* parent = gameObject().parent();
  const glm::vec3 local =
      parent ? glm::vec3(parent->transform().worldToLocalMatrix() * glm::vec4(position, 1.f)) : position;
  transform().setLocalPosition({rest_.x, local.y, rest_.z});
  // The wheel's own turn (a left wheel faces out) on top of steer and spin.
  transform().setRotation(rotation * restRotation_);
}

}  // namespace boleia
