#pragma once
// Shows `objectToDisable` while the truck stands (nearly) still: speed at
// most `minVelocity`, checked every frame.

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class RigidBody;

class CheckVehicleMovement : public Component {
 public:
  ObjectRef<> objectToDisable;
  ComponentRef<RigidBody> vehicleRigidbody;
  float minVelocity = 0.1f;

  void start() override;
  void update() override;
};

}  // namespace boleia
