#pragma once
// The air brakes' hiss when the driver lets go of a brake held for a while
// (the chambers venting): louder the longer it was held.

#include "vehicle/TruckSound.hpp"

namespace boleia {

class AirBrakeHiss : public TruckSound {
 public:
  float minHold = 0.3f;  // seconds of brake before a release hisses
  float heldFor = 0.f;   // reading: how long the brake has been held
  void update() override;
};

}  // namespace boleia
