#pragma once
// The empty-tank emergency: while the player's tank is empty the engine is
// stopped and the emergency panel shows; its button buys half a tank at
// `fuelCostPerLiter`, whatever the balance.

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class Button;
class VehicleController;

class FuelEmergencyUI : public Component {
 public:
  ObjectRef<> fuelEmergencyCanvas;
  ComponentRef<Button> emergencyFillUpButton;
  ComponentRef<VehicleController> targetVehicle;
  float fuelCostPerLiter = 1.f;

  void EmergencyFillUp();
  void start() override;
  void update() override;
};

}  // namespace boleia
