#pragma once
// The speedometer needle: turned about its depth axis by the truck's speed
// in km/h (`angleFactor` degrees per km/h from its rest angles), every frame.
// It sits on the truck (the needle is on the dashboard) and reads the
// truck's own rigid body.

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class RigidBody;

class Velocimetro : public Component {
 public:
  ObjectRef<> ponteiroEixoZ;
  float angleFactor = -0.5f;
  glm::vec3 startEulerAngles{0.f};
  ComponentRef<RigidBody> _rigidbody;
  float velocidade = 0.f;

  void start() override;
  void update() override;
};

}  // namespace boleia
