#pragma once
// The sound mixer's list of sources: every enabled audio source of an active
// object, in join order (sources join in onEnable, leave in onDisable; see
// platform/core/World.hpp). The sound device, when there is one, mixes from
// this list.

#include "platform/core/World.hpp"

namespace boleia {

class Engine;
class AudioSource;

class AudioMixer {
 public:
  // The engine's mixer, made on first use (an engine service).
  static AudioMixer& of(Engine& engine);

  World<AudioSource> sources;
};

}  // namespace boleia
