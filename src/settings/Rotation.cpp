/*
 * Accumulates an angle in rotY and writes it as the object's whole rotation, with x and y at 0.
 */
#include "settings/Rotation.hpp"

#include <glm/glm.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/core/Transform.hpp"

namespace boleia {

void Rotation::update() {
  const float step = RotationSpeed * engine().time().deltaTime();
  // The flag only changes the sign: at speed 90, a frame of 0.1 s moves rotY by 9 or by -9.
  rotY += ClockwiseRotation ? -step : step;
  transform().setEulerAngles(glm::vec3(0.f, 0.f, rotY));
}

BOLEIA_COMPONENT(Rotation) {
  t.field("rotY", &Rotation::rotY);
  t.field("RotationSpeed", &Rotation::RotationSpeed);
  t.field("ClockwiseRotation", &Rotation::ClockwiseRotation);
}

}  // namespace boleia
