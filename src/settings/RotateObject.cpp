/*
 * Adds a small relative turn to the object on each update, about the axis chosen in the scene.
 */
#include "settings/RotateObject.hpp"

#include <glm/glm.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/core/Transform.hpp"

namespace boleia {

void RotateObject::update() {
  // Scaling by the frame time makes the speed independent of the frame rate: at 90 degrees per
  // second, a frame of 0.02 s turns 1.8 degrees.
  const float degrees = rotationSpeed * engine().time().deltaTime();
  glm::vec3 turn(0.f);
  switch (axis) {
    case Axis::X:
      turn.x = degrees;
      break;
    case Axis::Y:
      turn.y = degrees;
      break;
    case Axis::Z:
      turn.z = degrees;
      break;
    default:
      return;  // a scene value out of the list turns nothing
  }
  transform().rotate(turn, Space::Self);
}

BOLEIA_COMPONENT(RotateObject) {
  t.field("axis", &RotateObject::axis);
  t.field("rotationSpeed", &RotateObject::rotationSpeed);
}

}  // namespace boleia
