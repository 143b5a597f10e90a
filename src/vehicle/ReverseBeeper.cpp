/*
 * Hands the sign of the gear to TruckSound::keep() each frame, which loops the beep at pitch 1
 * while the gear is negative and stops it at zero or above.
 */
#include "vehicle/ReverseBeeper.hpp"

#include <algorithm>
#include <cmath>

#include "packages/vehicle/VehicleController.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

BOLEIA_COMPONENT(ReverseBeeper) {
  t.field("vehicle", &ReverseBeeper::vehicle);
  t.field("source", &ReverseBeeper::source);
  t.field("played", &ReverseBeeper::played);
  t.field("volume", &ReverseBeeper::volume);
}

void ReverseBeeper::update() {
  const VehicleController* v = vehicle.get();
  if (!v) return;
  keep(v->gear < 0, volume, 1.f);
}

}  // namespace boleia
