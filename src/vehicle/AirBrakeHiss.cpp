/*
 * Adds up how long the brake is pressed and, on release, turns that time into the volume of a
 * single hiss.
 */
#include "vehicle/AirBrakeHiss.hpp"

#include <algorithm>
#include <cmath>

#include "packages/vehicle/VehicleController.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

BOLEIA_COMPONENT(AirBrakeHiss) {
  t.field("vehicle", &AirBrakeHiss::vehicle);
  t.field("source", &AirBrakeHiss::source);
  t.field("played", &AirBrakeHiss::played);
  t.field("minHold", &AirBrakeHiss::minHold);
  t.field("heldFor", &AirBrakeHiss::heldFor);
}

void AirBrakeHiss::update() {
  const VehicleController* v = vehicle.get();
  if (!v) return;
  // Between 0.1 and 0.3 the time is neither added to nor cleared, so a wavering pedal does not
  // count as a release.
  if (v->brake > 0.3f) {
    heldFor += engine().time().deltaTime();
  } else if (v->brake < 0.1f) {
    // Held for 1 s gives 0.7; from 2 s on the volume stays at 1.
    if (heldFor >= minHold) playOnce(std::clamp(0.4f + 0.3f * heldFor, 0.4f, 1.f));
    heldFor = 0.f;
  }
}

}  // namespace boleia
