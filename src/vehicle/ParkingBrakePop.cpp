/*
 * Turns changes of the handbrake input into single sounds: each update compares the input, cut at
 * 0.5, with the state kept in `applied`.
 */
#include "vehicle/ParkingBrakePop.hpp"

#include <algorithm>
#include <cmath>

#include "packages/vehicle/VehicleController.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

BOLEIA_COMPONENT(ParkingBrakePop) {
  t.field("vehicle", &ParkingBrakePop::vehicle);
  t.field("source", &ParkingBrakePop::source);
  t.field("played", &ParkingBrakePop::played);
  t.field("applied", &ParkingBrakePop::applied);
}

void ParkingBrakePop::awake() {
  TruckSound::awake();
  // Takes the starting state silently, so a truck loaded with its brake set does not pop on the
  // first update.
  if (const VehicleController* v = vehicle.get()) applied = v->handbrakeInput > 0.5f;
}

void ParkingBrakePop::update() {
  const VehicleController* v = vehicle.get();
  if (!v) return;
  const bool now = v->handbrakeInput > 0.5f;
  if (now != applied) playOnce(now ? 0.9f : 0.5f);
  applied = now;
}

}  // namespace boleia
