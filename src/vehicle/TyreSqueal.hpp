#pragma once
// The tyres squeal when they slip (sideways in a hard turn, or spinning
// and locking along): louder and higher the more they slip past
// `threshold`. The slip is the largest of the grounded wheels'.

#include "vehicle/TruckSound.hpp"

namespace boleia {

class TyreSqueal : public TruckSound {
 public:
  float threshold = 0.3f;
  float slip = 0.f;                        // reading
  static constexpr float kMinSpeed = 3.f;  // m/s
  void update() override;
};

}  // namespace boleia
