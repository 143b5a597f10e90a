/*
 * Compares the truck's gear with the one last heard, once a frame, and plays the sound when they
 * differ; several changes within one frame make one clunk.
 */
#include "vehicle/GearChangeClunk.hpp"

#include <algorithm>
#include <cmath>

#include "packages/vehicle/VehicleController.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

BOLEIA_COMPONENT(GearChangeClunk) {
  t.field("vehicle", &GearChangeClunk::vehicle);
  t.field("source", &GearChangeClunk::source);
  t.field("played", &GearChangeClunk::played);
  t.field("lastGear", &GearChangeClunk::lastGear);
}

void GearChangeClunk::awake() {
  TruckSound::awake();
  // Takes the starting gear as already heard, so a truck that begins in gear does not clunk.
  if (const VehicleController* v = vehicle.get()) lastGear = v->gear;
}

void GearChangeClunk::update() {
  const VehicleController* v = vehicle.get();
  if (!v) return;
  if (v->gear != lastGear) playOnce(0.55f);
  lastGear = v->gear;
}

}  // namespace boleia
