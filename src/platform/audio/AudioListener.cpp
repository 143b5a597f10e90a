/*
 * Puts the listener on the engine's mixer list while it is enabled, which is where AudioMixer
 * looks for one.
 */
#include "platform/audio/AudioListener.hpp"

#include "platform/audio/AudioMixer.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

BOLEIA_COMPONENT(AudioListener) {
  t.field("inside", &AudioListener::inside);
}

void AudioListener::onEnable() {
  AudioMixer::of(engine()).listeners.join(*this, member_);
}

void AudioListener::onDisable() {
  member_.leave();
}

}  // namespace boleia
