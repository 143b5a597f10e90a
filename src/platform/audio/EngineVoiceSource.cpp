/*
 * Registers the engine's state and its hearing settings as component fields, and keeps the source
 * in the mixer's engines list from onEnable() to onDisable().
 */
#include "platform/audio/EngineVoiceSource.hpp"

#include "platform/audio/AudioMixer.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

BOLEIA_COMPONENT(EngineVoiceSource) {
  t.field("rpm", &EngineVoiceSource::rpm);
  t.field("load", &EngineVoiceSource::load);
  t.field("running", &EngineVoiceSource::running);
  t.field("idleRpm", &EngineVoiceSource::idleRpm);
  t.field("volume", &EngineVoiceSource::volume);
  t.field("mute", &EngineVoiceSource::mute);
  t.field("spatialBlend", &EngineVoiceSource::spatialBlend);
  t.field("minDistance", &EngineVoiceSource::minDistance);
  t.field("maxDistance", &EngineVoiceSource::maxDistance);
}

void EngineVoiceSource::onEnable() {
  AudioMixer::of(engine()).engines.join(*this, member_);
}

// member_ was tied to the list by join(), so leaving needs no lookup of the mixer.
void EngineVoiceSource::onDisable() {
  member_.leave();
}

}  // namespace boleia
