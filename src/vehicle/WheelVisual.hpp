#pragma once
// Makes a drawn wheel follow its wheel collider: it rises and falls with the
// suspension and turns with the steering and the spin. The wheel keeps its
// own place across and along the truck, so both tyres of a dual rear wheel
// follow the one collider of their side.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class WheelCollider;

class WheelVisual : public Component {
 public:
  ComponentRef<WheelCollider> wheel;

  void start() override;
  void lateUpdate() override;

 private:
  glm::vec3 rest_{0.f};
  glm::quat restRotation_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace boleia
