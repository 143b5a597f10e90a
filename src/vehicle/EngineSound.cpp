/*
 * Copies the truck's engine readings to the voice in one direction, once a frame. awake has to
 * settle both references first; if either is missing, update leaves the voice's values alone.
 */
#include "vehicle/EngineSound.hpp"

#include <algorithm>

#include "packages/vehicle/VehicleController.hpp"
#include "platform/audio/EngineVoiceSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

BOLEIA_COMPONENT(EngineSound) {
  t.field("vehicle", &EngineSound::vehicle);
}

void EngineSound::awake() {
  if (!vehicle) vehicle = gameObject().getComponentInParent<VehicleController>();
  voice_ = gameObject().getComponent<EngineVoiceSource>();
  if (!voice_)
    engine().log().warn("{} (EngineSound): no EngineVoiceSource on the object", gameObject().path());
}

void EngineSound::update() {
  const VehicleController* v = vehicle.get();
  EngineVoiceSource* voice = voice_.get();
  if (!v || !voice) return;
  voice->rpm = v->engineRpm;
  // The load stays within 0 to 1: a throttle of -0.3 is heard as 0.
  voice->load = std::clamp(v->throttle, 0.f, 1.f);
  voice->running = v->engineRunning;
  voice->idleRpm = v->truckConfig().engine.idleRpm;
}

}  // namespace boleia
