#pragma once
// The low-fuel warning beside the fuel gauge, every frame: below
// `threshold` of the tank (a fraction, 0.15 by default) the gauge's bar
// turns `lowColor` and the lamp blinks, lit for `blinkSeconds` and dark for
// as long (in game time, so it stands still while paused); with more fuel
// the bar takes the theme's colour again and the lamp is dark. `low` and
// `lampLit` are what it shows.

#include "platform/core/Color.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class Slider;
class VehicleController;

class FuelWarning : public Component {
 public:
  ComponentRef<VehicleController> targetVehicle;
  ComponentRef<Slider> fuelSlider;
  ObjectRef<> lamp;
  float threshold = 0.15f;
  float blinkSeconds = 0.5f;
  Color lowColor{1.f, 0.47f, 0.42f, 1.f};
  bool low = false;
  bool lampLit = false;
  float blinkClock = 0.f;  // seconds into the lit-and-dark cycle

  void update() override;
};

}  // namespace boleia
