/*
 * Polls the station each frame and starts, stops or leaves alone the looping audio source to match
 * its fill.
 */
#include "world/FuelPumpSound.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Reflection.hpp"
#include "world/Abastecer.hpp"

namespace boleia {

BOLEIA_COMPONENT(FuelPumpSound) {
  t.field("station", &FuelPumpSound::station);
  t.field("volume", &FuelPumpSound::volume);
  t.field("running", &FuelPumpSound::running);
}

void FuelPumpSound::awake() {
  source_ = gameObject().getComponent<AudioSource>();
}

void FuelPumpSound::update() {
  AudioSource* s = source_.get();
  const Abastecer* a = station.get();
  // Set before the source is checked, so the reading stays current on an object that has no audio
  // source.
  running = a && a->filling();
  if (!s) return;
  if (!running) {
    if (s->isPlaying()) s->stop();
    return;
  }
  s->setVolume(volume);
  if (!s->isPlaying()) {
    s->setLoop(true);
    s->play();
  }
}

}  // namespace boleia
