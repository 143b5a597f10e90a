/*
 * Derives the low state from the fuel fraction, runs a blink clock while it lasts, then writes the
 * result to the gauge's bar and the lamp.
 */
#include "world/FuelWarning.hpp"

#include <cmath>

#include "packages/vehicle/VehicleController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/ui/Slider.hpp"

namespace boleia {

BOLEIA_COMPONENT(FuelWarning) {
  t.field("targetVehicle", &FuelWarning::targetVehicle);
  t.field("fuelSlider", &FuelWarning::fuelSlider);
  t.field("lamp", &FuelWarning::lamp);
  t.field("threshold", &FuelWarning::threshold);
  t.field("blinkSeconds", &FuelWarning::blinkSeconds);
  t.field("lowColor", &FuelWarning::lowColor);
  t.field("low", &FuelWarning::low);
  t.field("lampLit", &FuelWarning::lampLit);
  t.field("blinkClock", &FuelWarning::blinkClock);
}

void FuelWarning::update() {
  const VehicleController* v = targetVehicle.get();
  // Avoids dividing by a zero capacity; the bar, the lamp and the readings keep their last state.
  if (!v || v->fuelCapacity <= 0.f) return;
  const bool wasLow = low;
  low = v->fuel / v->fuelCapacity < threshold;
  if (low && !wasLow) blinkClock = 0.f;  // a warning starts lit
  if (low) {
    // With blinkSeconds 0.5 the period is 1: a clock of 0.3 is lit, 0.7 is dark. Zero or less
    // gives a steady lamp, and the period of 1 keeps fmod's divisor above zero.
    const float period = blinkSeconds > 0.f ? blinkSeconds * 2.f : 1.f;
    blinkClock = std::fmod(blinkClock + engine().time().deltaTime(), period);
    lampLit = blinkSeconds <= 0.f || blinkClock < blinkSeconds;
  } else {
    lampLit = false;
  }
  if (Slider* s = fuelSlider.get()) s->fillColor = low ? lowColor : Color::clear();
  if (GameObject* l = lamp.get(); l && l->activeSelf() != lampLit) l->setActive(lampLit);
}

}  // namespace boleia
