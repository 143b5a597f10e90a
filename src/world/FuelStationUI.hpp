#pragma once
// A fuel station zone: a truck entering opens the panel with the litres in
// its tank and the cost of filling it; the fill button fills the tank, or as
// far as the money reaches, shows the result and closes the panel three
// seconds later.

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Sequence.hpp"

namespace boleia {

class Button;
class Label;
class VehicleController;

class FuelStationUI : public Component {
 public:
  ObjectRef<> fuelCanvas;
  ComponentRef<Button> fillUpButton;
  ComponentRef<Label> fuelText;
  ComponentRef<Label> costText;
  ComponentRef<Label> filledUpText;
  ComponentRef<VehicleController> targetVehicle;
  float fuelCostPerLiter = 1.f;

  void FillUp();
  void start() override;
  void update() override;
  void onZoneEnter(Collider& other) override { zone(other, true); }
  void onZoneExit(Collider& other) override { zone(other, false); }

 private:
  void zone(Collider& other, bool entering);
  Sequence CloseCanvas();
};

}  // namespace boleia
