/*
 * Polls a slider every frame and writes its value to the objects carrying the listed joints; a
 * joint serves only to find its object.
 */
#include "paint/MovimentacaoJoints.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/physics/Joints.hpp"
#include "platform/ui/Slider.hpp"

namespace boleia {

BOLEIA_COMPONENT(MovimentacaoJoints) {
  t.field("joints", &MovimentacaoJoints::joints);
  t.field("controleDeslizante", &MovimentacaoJoints::controleDeslizante);
}

void MovimentacaoJoints::update() {
  const Slider* slider = controleDeslizante.get();
  if (!slider) return;
  const float height = slider->value();
  for (const ComponentRef<Joint>& ref : joints) {
    if (Joint* joint = ref.get()) {
      Transform& t = joint->gameObject().transform();
      glm::vec3 p = t.localPosition();
      // The height is relative to the parent, so the same value can give different world heights.
      p.y = height;
      t.setLocalPosition(p);
    }
  }
}

}  // namespace boleia
