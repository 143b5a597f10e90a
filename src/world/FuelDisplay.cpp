/*
 * Polls the vehicle each frame and writes its fuel share to a slider.
 */
#include "world/FuelDisplay.hpp"

#include "packages/vehicle/VehicleController.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/ui/Slider.hpp"

namespace boleia {

BOLEIA_COMPONENT(FuelDisplay) {
  t.field("fuelSlider", &FuelDisplay::fuelSlider);
  t.field("targetVehicle", &FuelDisplay::targetVehicle);
}

void FuelDisplay::update() {
  const VehicleController* v = targetVehicle.get();
  Slider* s = fuelSlider.get();
  // Avoids dividing by a zero capacity; the slider then keeps its last value.
  if (!v || !s || v->fuelCapacity <= 0.f) return;
  s->setValue(v->fuel / v->fuelCapacity);
}

}  // namespace boleia
