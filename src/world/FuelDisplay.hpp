#pragma once
// The fuel gauge: a slider showing the truck's tank fill fraction (0 empty,
// 1 full), every frame.

#include "platform/core/Component.hpp"

namespace boleia {

class Slider;
class VehicleController;

class FuelDisplay : public Component {
 public:
  ComponentRef<Slider> fuelSlider;
  ComponentRef<VehicleController> targetVehicle;

  void update() override;
};

}  // namespace boleia
