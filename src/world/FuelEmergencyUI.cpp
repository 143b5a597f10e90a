/*
 * Each frame tests the tank against zero, and both the engine stop and the panel's visibility
 * follow from that one result. The button listener added in start leads to EmergencyFillUp, which
 * charges the wallet and raises the fuel, so the next update finds the tank no longer empty.
 */
#include "world/FuelEmergencyUI.hpp"

#include "packages/vehicle/VehicleController.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/ui/Button.hpp"
#include "state/Wallet.hpp"

namespace boleia {

BOLEIA_COMPONENT(FuelEmergencyUI) {
  t.field("fuelEmergencyCanvas", &FuelEmergencyUI::fuelEmergencyCanvas);
  t.field("emergencyFillUpButton", &FuelEmergencyUI::emergencyFillUpButton);
  t.field("targetVehicle", &FuelEmergencyUI::targetVehicle);
  t.field("fuelCostPerLiter", &FuelEmergencyUI::fuelCostPerLiter);
  t.op("EmergencyFillUp", &FuelEmergencyUI::EmergencyFillUp);
}

void FuelEmergencyUI::start() {
  // The listener resolves this reference at each press instead of keeping a raw this, so it does
  // nothing once the component is gone.
  const ComponentRef<FuelEmergencyUI> self(this);
  if (Button* b = emergencyFillUpButton.get())
    b->onClick().addListener([self] {
      if (FuelEmergencyUI* ui = self.get()) ui->EmergencyFillUp();
    });
}

void FuelEmergencyUI::update() {
  VehicleController* v = targetVehicle.get();
  GameObject* canvas = fuelEmergencyCanvas.get();
  const bool empty = v && v->fuel <= 0.f;
  if (empty) v->stopEngine();
  if (canvas && canvas->activeSelf() != empty) canvas->setActive(empty);
}

void FuelEmergencyUI::EmergencyFillUp() {
  VehicleController* v = targetVehicle.get();
  if (!v) return;
  // With a capacity of 400, a dry tank and a price of 2, missing is 200 and the charge 400.
  const float half = v->fuelCapacity * 0.5f;
  const float missing = half - v->fuel;
  if (missing <= 0.f) return;
  Wallet::of(engine()).charge(missing * fuelCostPerLiter, "emergency half tank");
  v->fuel = half;
  if (GameObject* canvas = fuelEmergencyCanvas.get()) canvas->setActive(false);
}

}  // namespace boleia
