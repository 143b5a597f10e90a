/*
 * Reads the body's speed each frame and writes it as whole km/h into the label; without a body or
 * a label, kmh keeps its last value.
 */
#include "vehicle/SpeedReadout.hpp"

#include <cmath>
#include <cstdio>

#include <glm/glm.hpp>

#include "platform/core/Reflection.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/ui/Label.hpp"

namespace boleia {

BOLEIA_COMPONENT(SpeedReadout) {
  t.field("label", &SpeedReadout::label);
  t.field("_rigidbody", &SpeedReadout::_rigidbody);
  t.field("kmh", &SpeedReadout::kmh);
}

void SpeedReadout::start() {
  if (RigidBody* own = gameObject().getComponent<RigidBody>()) _rigidbody = own;
}

void SpeedReadout::update() {
  const RigidBody* rb = _rigidbody.get();
  TextLabel* l = label.get();
  if (!rb || !l) return;
  // A length has no sign, so reversing also reads positive: 12.5 m/s shows 45.
  kmh = static_cast<int>(std::lround(glm::length(rb->velocity()) * 3.6f));
  char text[16];
  std::snprintf(text, sizeof text, "%d", kmh);
  l->setText(text);
}

}  // namespace boleia
