#include "platform/audio/AudioOutput.hpp"

#include <SDL.h>

#include "platform/audio/AudioMixer.hpp"
#include "platform/core/Engine.hpp"

namespace boleia {

AudioOutput::AudioOutput() = default;

AudioOutput::~AudioOutput() {
  // The device first: after SDL_CloseAudioDevice no callback runs, so the
  // mixer may drop the clips it kept for it.
  close();
  if (mixer_) mixer_->attach(nullptr);
}

AudioOutput* AudioOutput::of(Engine& engine) {
  return engine.services().get<AudioOutput>();
}

AudioOutput* AudioOutput::start(Engine& engine) {
  if (auto* running = of(engine)) return running;
  auto output = std::make_shared<AudioOutput>();
  std::string error;
  if (!output->open(error)) {
    engine.log().warn("sound: no output device ({}); the game plays on without sound", error);
    return nullptr;
  }
  AudioMixer::of(engine);  // made now, so that it can be shared below
  output->mixer_ = engine.services().share<AudioMixer>();
  output->mixer_->attach(&output->realtime_);
  AudioOutput& ref = engine.services().provide(output);
  engine.log().info("sound: {} at {} Hz", ref.driver_, VoiceMixer::kRate);
  Engine* e = &engine;
  engine.addFrameTicker([e](double) {
    if (auto* mixer = e->services().get<AudioMixer>()) mixer->sync(*e);
  });
  return &ref;
}

void AudioOutput::callback(void* self, unsigned char* stream, int bytes) {
  auto* out = static_cast<AudioOutput*>(self);
  const int frames = bytes / static_cast<int>(sizeof(float) * VoiceMixer::kChannels);
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double start = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
  out->realtime_.render(reinterpret_cast<float*>(stream), frames);
  const double end = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
  out->underruns_.buffer(start, end, frames, VoiceMixer::kRate);
}

bool AudioOutput::open(std::string& error) {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = VoiceMixer::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = VoiceMixer::kChannels;
  want.samples = 512;  // about 11 ms
  want.callback = &AudioOutput::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts whatever the device wants.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    // The subsystem stays up: quitting it here waits for SDL's device
    // watcher (up to 100 ms on a machine without sound) before the first
    // frame; the program's exit ends it.
    error = SDL_GetError();
    return false;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver ? driver : "?";
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOutput::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace boleia
