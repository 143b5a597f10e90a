#pragma once
// A synthesised engine placed in the world: whoever runs the engine (the
// truck's EngineSound) writes its rpm, load and running flag every frame;
// the mixer hands them to one of the real-time mixer's engine voices
// (EngineVoice), with the gains of the source's place as heard by the
// listener, like an audio source. Without a sound device nothing is mixed
// and the fields are simply the engine's state.

#include "platform/core/Component.hpp"
#include "platform/core/World.hpp"

namespace boleia {

class EngineVoiceSource : public Component {
 public:
  // The engine's state (written every frame by its owner).
  float rpm = 0.f;
  float load = 0.f;  // 0..1
  bool running = false;
  float idleRpm = 600.f;
  // How it is heard, as for an audio source.
  float volume = 1.f;  // 0..1
  bool mute = false;
  float spatialBlend = 1.f;
  float minDistance = 4.f;
  float maxDistance = 250.f;

  void onEnable() override;
  void onDisable() override;

 private:
  WorldMember<EngineVoiceSource> member_;
};

}  // namespace boleia
