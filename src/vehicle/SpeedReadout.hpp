#pragma once
// The speed in digits beside the speedometer's needle, every frame: the
// truck's speed in whole km/h (its rigid body's, as the needle reads it)
// written into `label` when the number changes. `kmh` is the number shown.

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class RigidBody;
class TextLabel;

class SpeedReadout : public Component {
 public:
  ComponentRef<TextLabel> label;
  ComponentRef<RigidBody> _rigidbody;
  int kmh = 0;

  void start() override;
  void update() override;
};

}  // namespace boleia
