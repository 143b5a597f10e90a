/*
 * Finds the truck and the audio source once in awake(), leaving references already set alone, and
 * gives subclasses one-shot and looping playback that do nothing without a source.
 */
#include "vehicle/TruckSound.hpp"

#include <algorithm>

#include "packages/vehicle/VehicleController.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

void TruckSound::awake() {
  if (!vehicle) vehicle = gameObject().getComponentInParent<VehicleController>();
  if (!source) source = gameObject().getComponent<AudioSource>();
}

void TruckSound::playOnce(float volume) {
  AudioSource* s = source.get();
  if (!s) return;
  s->setVolume(volume);
  s->play();
  ++played;
}

void TruckSound::keep(bool on, float volume, float pitch) {
  AudioSource* s = source.get();
  if (!s) return;
  if (!on) {
    if (s->isPlaying()) s->stop();
    return;
  }
  s->setVolume(volume);
  s->setPitch(pitch);
  // Starting only a silent source lets callers repeat keep() every frame without restarting the
  // clip.
  if (!s->isPlaying()) {
    s->setLoop(true);
    s->play();
    ++played;
  }
}

}  // namespace boleia
