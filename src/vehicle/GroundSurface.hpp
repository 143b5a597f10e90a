#pragma once
// What the truck stands on, looked up once a frame under its body (the
// `Surface` of the ground there): its `kind` ("asfalto", "grama", "lama";
// "" where the ground has none) and `roughness`. The rolling noise and the
// gamepad's rumble read it.

#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/physics/PhysicsTypes.hpp"

namespace boleia {

class GroundSurface : public Component {
 public:
  std::string kind;       // reading
  float roughness = 0.f;  // reading
  float reach = 3.f;      // metres below the body's origin looked at

  void awake() override { hits_.reserve(8); }
  void update() override;

 private:
  std::vector<RaycastHit> hits_;  // reused
};

}  // namespace boleia
