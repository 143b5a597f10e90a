#pragma once
// A fuel station zone: a truck entering opens the panel with the litres in
// its tank and the cost of filling it; the fill button fills the tank, or as
// far as the money reaches, shows the result and closes the panel three
// seconds later. A tank the pumps call full (FuelTank.hpp) is full here too.

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Sequence.hpp"

namespace boleia {

class Button;
class Label;
class NumberFormatter;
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
  void awake() override;
  void start() override;
  void update() override;
  void onZoneEnter(Collider& other) override { zone(other, true); }
  void onZoneExit(Collider& other) override { zone(other, false); }

 private:
  void zone(Collider& other, bool entering);
  Sequence CloseCanvas();
  // A number in the two-decimal form of the player's culture.
  std::string f2(float v) const;

  const NumberFormatter* format_ = nullptr;
  // What the texts were made from.
  struct Shown {
    const VehicleController* truck = nullptr;
    float fuel = 0, capacity = 0, price = 0;
  } shown_;
  std::string number_, text_;
};

}  // namespace boleia
