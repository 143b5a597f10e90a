#pragma once
// The gearbox's clunk whenever the truck changes gear.

#include "vehicle/TruckSound.hpp"

namespace boleia {

class GearChangeClunk : public TruckSound {
 public:
  int lastGear = 0;  // reading: the gear as last heard
  void awake() override;
  void update() override;
};

}  // namespace boleia
