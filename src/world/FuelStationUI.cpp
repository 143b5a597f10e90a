/*
 * Ties a zone, a truck's tank and the wallet together through one panel. A collider crossing the
 * zone sets targetVehicle and opens or hides the canvas; update then turns that truck's fuel into
 * texts and the button state. FillUp changes the tank and the wallet, starts the closing sequence,
 * and leaves the texts to the next update, which notices the new fuel value.
 */
#include "world/FuelStationUI.hpp"

#include "packages/vehicle/VehicleController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/format/NumberFormat.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "state/Wallet.hpp"
#include "world/FuelTank.hpp"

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

void FuelStationUI::awake() {
  // The formatter must be fetched before update or FillUp runs, since both use format_ without a
  // null check.
  format_ = &numberFormatter(engine().services());
}

std::string FuelStationUI::f2(float v) const {
  return format_->fixed2(v);
}

void FuelStationUI::start() {
  const ComponentRef<FuelStationUI> self(this);
  if (Button* b = fillUpButton.get())
    b->onClick().addListener([self] {
      if (FuelStationUI* ui = self.get()) ui->FillUp();
    });
}

void FuelStationUI::zone(Collider& other, bool entering) {
  // The collider may sit on a child of the truck, so the search climbs the parents and stops at
  // the first VehicleController. Colliders with none above them leave the panel alone.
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
  // The texts are made again only when the tank, the price or the truck
  // changed: after a fill the panel says at once that the tank is full.
  if (v == shown_.truck && v->fuel == shown_.fuel && v->fuelCapacity == shown_.capacity &&
      fuelCostPerLiter == shown_.price)
    return;
  // The truck pointer kept here serves for comparison and is not dereferenced, so a stale one does
  // no harm.
  shown_ = {v, v->fuel, v->fuelCapacity, fuelCostPerLiter};
  Label* fuel = fuelText.get();
  Label* cost = costText.get();
  Button* button = fillUpButton.get();
  // With a capacity of 300, 299.8 litres already count as full.
  if (tankFull(*v)) {
    if (fuel) fuel->setText("TANQUE CHEIO!");
    if (cost) cost->setText("");
    if (button) button->interactable = false;
    return;
  }
  if (fuel) {
    // number_ and text_ are members so that their buffers can be reused from one rebuild to the
    // next.
    format_->fixed2Into(v->fuel, number_);
    text_.assign("DIESEL NO TANQUE: ").append(number_).append("L / ");
    format_->fixed2Into(v->fuelCapacity, number_);
    text_.append(number_).append("L");
    fuel->setText(text_);
  }
  if (cost) {
    // At a price of 5, a tank holding 100 of 300 litres shows 5 * 200 = 1000.
    format_->fixed2Into(fuelCostPerLiter * (v->fuelCapacity - v->fuel), number_);
    text_.assign("VALOR PARA ENCHER: R$").append(number_);
    cost->setText(text_);
  }
  if (button) button->interactable = true;
}

void FuelStationUI::FillUp() {
  VehicleController* v = targetVehicle.get();
  // Nothing entered the station yet, or the tank is full (a second press
  // in the frame of a fill): nothing to sell, nothing charged.
  if (!v || tankFull(*v)) return;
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
    // Reached when the balance is positive but pay refused the full cost. With a balance of 100, a
    // price of 5 and 200 litres missing, 20 litres go in.
    v->fuel += litres;
    const float charged = fuelCostPerLiter * litres;
    wallet.pay(balance, "part of a tank at the station");
    message = "NÃO FOI POSSÍVEL ENCHER O TANQUE COMPLETAMENTE. FORAM ABASTECIDOS:" + f2(litres) +
              " litros. Valor: " + f2(charged);
  }
  if (Label* l = filledUpText.get()) {
    l->setText(message);
    // CloseCanvas switches this object off after an earlier fill, so it has to be switched on
    // again here.
    l->gameObject().setActive(true);
  }
  startSequence(CloseCanvas());
}

Sequence FuelStationUI::CloseCanvas() {
  co_await wait::seconds(3.f);
  // Both references are resolved after the wait, because the objects may have gone during those
  // three seconds.
  if (GameObject* canvas = fuelCanvas.get()) canvas->setActive(false);
  if (Label* l = filledUpText.get()) l->gameObject().setActive(false);
}

}  // namespace boleia
