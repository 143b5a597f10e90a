#pragma once
// Lowers a wheel's friction stiffness to `skidFriction` once it slips more
// than that, forward and sideways separately, every physics step. The
// stiffness is never put back here.

#include <vector>

#include "platform/core/Component.hpp"

namespace boleia {

class WheelCollider;

class WheelSkidAdjuster : public Component {
 public:
  float skidFriction = 0.7f;
  std::vector<ComponentRef<WheelCollider>> wheelColliders;

  void fixedUpdate() override;
};

}  // namespace boleia
