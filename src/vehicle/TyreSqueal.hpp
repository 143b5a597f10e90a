#pragma once
// The tyres squeal when they slip (sideways in a hard turn, or spinning
// and locking along): louder and higher the more they slip past
// `threshold`. The slip is the largest of the grounded wheels', smoothed
// so that one jolt (a gear taken) is not heard.

#include "vehicle/TruckSound.hpp"

namespace boleia {

class TyreSqueal : public TruckSound {
 public:
  float threshold = 0.3f;
  float slip = 0.f;                        // reading: this frame's
  float heardSlip = 0.f;                   // reading: smoothed over kBuildUp, what is heard
  static constexpr float kBuildUp = 0.2f;  // s
  static constexpr float kMinSpeed = 3.f;  // m/s
  void update() override;
};

}  // namespace boleia
