#pragma once
// The reversing alarm: beeps while the truck is in reverse gear.

#include "vehicle/TruckSound.hpp"

namespace boleia {

class ReverseBeeper : public TruckSound {
 public:
  float volume = 0.6f;
  void update() override;
};

}  // namespace boleia
