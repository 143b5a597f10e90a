#pragma once
// The sound mixer's main-thread side: every enabled audio source of an
// active object, in join order (sources join in onEnable, leave in
// onDisable; see platform/core/World.hpp), and the listener. When a sound
// device is attached (AudioOutput), sync() runs once per frame: it turns
// each source's state (playing, clip, volume × master × distance, pan,
// pitch, loop) into commands for the real-time VoiceMixer, sending only
// what changed. Without a device (headless runs) nothing is mixed and the
// sources keep their playback state by themselves.
//
// Engine sources (EngineVoiceSource) take one of the real-time mixer's
// engine voices each, fed their rpm, load and gains every frame. A listener
// flagged `inside` (a cabin camera) muffles the whole mix.
//
// Clips stay alive here until the audio thread has applied the command that
// let go of them, so the callback never reads freed samples.

#include <array>
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/World.hpp"

namespace boleia {

class Engine;
class AudioSource;
class AudioListener;
class EngineVoiceSource;
class AudioClip;
class VoiceMixer;

class AudioMixer {
 public:
  static constexpr int kVoices = 64;
  // The last voice plays the one-shots; sources use the others.
  static constexpr int kOneShotVoice = kVoices - 1;

  AudioMixer();
  ~AudioMixer();
  // The engine's mixer, made on first use (an engine service).
  static AudioMixer& of(Engine& engine);

  World<AudioSource> sources;
  World<AudioListener> listeners;
  World<EngineVoiceSource> engines;

  // The real-time mixer to feed; null detaches (every voice is let go).
  void attach(VoiceMixer* realtime);
  VoiceMixer* realtime() const { return realtime_; }
  // Once per frame, on the main thread.
  void sync(Engine& engine);
  // A sound that belongs to no source (the interface's click), on a voice
  // of its own: a new one cuts the last one short. Nothing without a device.
  void playOneShot(std::shared_ptr<AudioClip> clip, float volume = 1.f);
  // The "clique" sound of the engine's library, when the engine has a
  // sound device: buttons call it as they click.
  static void playClick(Engine& engine);

  // Gains for a source heard by the current listener (tests, the dump).
  struct Gains {
    float left = 0.f;
    float right = 0.f;
  };
  Gains gainsFor(const AudioSource& source, float masterVolume) const;
  Gains gainsFor(const EngineVoiceSource& source) const;
  // The gains of a sound of `volume` at `position`: `blend` 0 is heard the
  // same everywhere, 1 fully placed (quieter as min / distance, held at
  // maxDistance; panned by the side of the listener it is on).
  Gains gainsAt(const glm::vec3& position, float volume, float blend, float minDistance,
                float maxDistance) const;
  // The current listener (the first enabled one), or null.
  const AudioListener* listener() const;
  int voicesInUse() const;
  int engineVoicesInUse() const;

 private:
  struct Slot {
    bool used = false;
    // Weak: a source destroyed while it plays lets its voice go on the next sync.
    WeakRef<AudioSource, Component> source;
    std::shared_ptr<AudioClip> clip;
    std::uint32_t serial = 0;
    float left = -1.f, right = -1.f, pitch = -1.f;
    bool loop = false;
  };
  struct Retired {
    std::shared_ptr<AudioClip> clip;
    std::uint64_t after = 0;
  };

  struct EngineSlot {
    WeakRef<EngineVoiceSource, Component> source;
    bool used = false;
  };

  void syncEngines();
  void release(Slot& slot, int voice);
  void retire(std::shared_ptr<AudioClip> clip, std::uint64_t serial);
  void collect();
  int voiceOf(const AudioSource& source) const;
  int freeVoice() const;

  VoiceMixer* realtime_ = nullptr;
  std::array<Slot, kVoices> slots_{};
  std::array<Retired, 2 * kVoices> retired_{};
  std::array<EngineSlot, 4> engineSlots_{};
  float sentMaster_ = -1.f;
  float sentMuffle_ = -1.f;
  std::shared_ptr<AudioClip> click_;
};

}  // namespace boleia
