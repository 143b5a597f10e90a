#include "platform/audio/AudioMixer.hpp"

#include <memory>

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"

namespace boleia {

AudioMixer& AudioMixer::of(Engine& engine) {
  if (auto* mixer = engine.services().get<AudioMixer>()) return *mixer;
  return engine.services().provide(std::make_shared<AudioMixer>());
}

}  // namespace boleia
