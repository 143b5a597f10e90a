#pragma once
// The parking brake's pop as it is set (the spring brake's valve), and a
// softer one as it is let off.

#include "vehicle/TruckSound.hpp"

namespace boleia {

class ParkingBrakePop : public TruckSound {
 public:
  bool applied = false;  // reading: the handbrake as last heard
  void awake() override;
  void update() override;
};

}  // namespace boleia
