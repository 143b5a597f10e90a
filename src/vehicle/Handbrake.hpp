#pragma once
// The latched handbrake button: each press flips the latch; every physics
// step the truck's handbrake input is set to 1 when latched, else 0. The
// space bar is the same button on a keyboard.

#include "platform/core/Component.hpp"

namespace boleia {

class VehicleController;

class Handbrake : public Component {
 public:
  ComponentRef<VehicleController> carController;
  bool handbrakeActive = false;

  // Bound to the handbrake button.
  void OnHandbrakeButtonClicked() { handbrakeActive = !handbrakeActive; }
  void update() override;
  void fixedUpdate() override;
};

}  // namespace boleia
