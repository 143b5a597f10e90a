#include "world/FuelStationUI.hpp"

#include <fmt/format.h>

#include "packages/vehicle/VehicleController.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "state/Wallet.hpp"

namespace boleia {

BOLEIA_COMPONENT(FuelStationUI) {
  t.field("fuelCanvas", &FuelStationUI::fuelCanvas);
  t.field("fillUpButton", &FuelStationUI::fillUpButton);
  t.field("fuelText", &FuelStationUI::fuelText);
  t.field("costText", &FuelStationUI::costText);
  t.field("filledUpText", &FuelStationUI::filledUpText);
  t.field("targetVehicle", &FuelStationUI::targetVehicle);
  t.field("fuelCostPerLiter", &FuelStationUI::fuelCostPerLiter);
  t.op("FillUp", &FuelStationUI::FillUp);
}

namespace {
std::string f2(float v) {
  return fmt::format("{:.2f}", v);
}
}  // namespace

void FuelStationUI::start() {
  const ComponentRef<FuelStationUI> self(this);
  if (Button* b = fillUpButton.get())
    b->onClick().addListener([self] {
      if (FuelStationUI* ui = self.get()) ui->FillUp();
    });
}

void FuelStationUI::zone(Collider& other, bool entering) {
  for (GameObject* o = &other.gameObject(); o; o = o->parent()) {
    if (auto* v = o->getComponent<VehicleController>()) {
      targetVehicle = v;
      if (GameObject* canvas = fuelCanvas.get()) canvas->setActive(entering);
      return;
    }
  }
}

void FuelStationUI::update() {
  const VehicleController* v = targetVehicle.get();
  if (!v) return;
  Label* fuel = fuelText.get();
  Label* cost = costText.get();
  Button* button = fillUpButton.get();
  if (v->fuelCapacity <= v->fuel) {
    if (fuel) fuel->setText("TANQUE CHEIO!");
    if (cost) cost->setText("");
    if (button) button->interactable = false;
    return;
  }
  if (fuel) fuel->setText("DIESEL NO TANQUE: " + f2(v->fuel) + "L / " + f2(v->fuelCapacity) + "L");
  if (cost) cost->setText("VALOR PARA ENCHER: R$" + f2(fuelCostPerLiter * (v->fuelCapacity - v->fuel)));
  if (button) button->interactable = true;
}

void FuelStationUI::FillUp() {
  VehicleController* v = targetVehicle.get();
  if (!v) return;  // nothing entered the station yet
  const float cost = fuelCostPerLiter * (v->fuelCapacity - v->fuel);
  Wallet& wallet = Wallet::of(engine());
  const float balance = wallet.balance();
  std::string message;
  if (balance <= 0.f) {
    message = "DINHEIRO INSUFICIENTE";
  } else if (wallet.pay(cost, "fuel at the station")) {
    v->fuel = v->fuelCapacity;
    message = "ABASTECIDO COM SUCESSO! VALOR: R$" + f2(cost);
  } else {
    // A partial fill for all the money: the balance ends at exactly 0.
    const float litres = balance / fuelCostPerLiter;
    v->fuel += litres;
    const float charged = fuelCostPerLiter * litres;
    wallet.pay(balance, "part of a tank at the station");
    message = "NÃO FOI POSSÍVEL ENCHER O TANQUE COMPLETAMENTE. FORAM ABASTECIDOS:" + f2(litres) +
              " litros. Valor: " + f2(charged);
  }
  if (Label* l = filledUpText.get()) {
    l->setText(message);
    l->gameObject().setActive(true);
  }
  startSequence(CloseCanvas());
}

Sequence FuelStationUI::CloseCanvas() {
  co_await wait::seconds(3.f);
  if (GameObject* canvas = fuelCanvas.get()) canvas->setActive(false);
  if (Label* l = filledUpText.get()) l->gameObject().setActive(false);
}

}  // namespace boleia
