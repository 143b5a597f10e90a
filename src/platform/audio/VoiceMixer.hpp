#pragma once
// The real-time half of the sound: a fixed set of voices mixed into float
// stereo at 48 kHz, each with its own gain per channel, pitch (playback
// speed, by linear resampling) and loop. The sound device's callback calls
// render(); the main thread talks to it only through a lock-free queue of
// commands, so the callback takes no lock and allocates nothing.
//
// Besides the clip voices there are a few engine voices (EngineVoice):
// synthesised from rpm and load sent by command, each with its gain per
// channel. The whole mix can be muffled (a low-pass, as heard from inside a
// closed cabin) before the master volume.
//
// Threads: push() and consumed() on the main thread (one producer), render()
// and the voice readings on the audio thread (one consumer). Tests call
// both from one thread.
//
// Samples are read straight from the clip: the main thread keeps a clip
// alive until consumed() has passed the command that let go of it.

#include <array>
#include <atomic>
#include <cstdint>

#include "platform/audio/EngineVoice.hpp"

namespace boleia {

struct VoiceCommand {
  // Engine: an engine voice follows `engine` at the gains (starting to
  // sound if it was free); EngineRelease: it fades out and is free again;
  // Muffle: the mix's low-pass, `muffle` 0 (open) .. 1 (inside).
  enum class Kind : std::uint8_t { Start, Update, Stop, Master, Engine, EngineRelease, Muffle };
  Kind kind = Kind::Stop;
  std::uint16_t voice = 0;
  bool loop = false;
  std::uint8_t channels = 1;
  const float* samples = nullptr;  // interleaved, `frames` × `channels`
  std::uint32_t frames = 0;
  std::int32_t rate = 48000;
  double position = 0;  // start, in clip frames
  float gainLeft = 0.f;
  float gainRight = 0.f;
  float pitch = 1.f;
  float master = 1.f;       // Master only
  EngineVoiceInput engine;  // Engine only
  float muffle = 0.f;       // Muffle only
};

class VoiceMixer {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kChannels = 2;
  static constexpr int kVoices = 64;
  static constexpr int kEngineVoices = 4;
  static constexpr std::size_t kQueue = 1024;

  VoiceMixer() = default;
  VoiceMixer(const VoiceMixer&) = delete;
  VoiceMixer& operator=(const VoiceMixer&) = delete;

  // Main thread. False when the queue is full (the command is dropped; the
  // caller sends it again on the next frame). Returns the command's serial
  // number through `serial` (1, 2, ...).
  bool push(const VoiceCommand& command, std::uint64_t* serial = nullptr);
  // Serial of the last command the audio thread has applied.
  std::uint64_t consumed() const { return consumed_.load(std::memory_order_acquire); }
  std::uint64_t pushed() const { return pushed_; }

  // Audio thread: applies the queued commands, then writes `frames` stereo
  // frames (interleaved) into `out`, replacing what was there.
  void render(float* out, int frames);

  // Audio thread (or a test after render): whether a voice is sounding.
  bool voiceActive(int voice) const { return voices_[static_cast<std::size_t>(voice)].active; }
  int activeVoices() const;
  bool engineActive(int voice) const { return engines_[static_cast<std::size_t>(voice)].used; }
  const EngineVoice& engine(int voice) const { return engines_[static_cast<std::size_t>(voice)].voice; }

 private:
  struct Voice {
    const float* samples = nullptr;
    std::uint32_t frames = 0;
    std::uint8_t channels = 1;
    bool loop = false;
    bool active = false;
    double position = 0;
    double step = 1;                        // clip frames per output frame
    float gainLeft = 0.f, gainRight = 0.f;  // target
    float curLeft = 0.f, curRight = 0.f;    // ramped towards the target per buffer
  };

  struct Engine {
    EngineVoice voice;
    bool used = false;
    bool releasing = false;  // fading out over the next buffer, then free
    float gainLeft = 0.f, gainRight = 0.f;
    float curLeft = 0.f, curRight = 0.f;
  };
  static constexpr int kScratch = 256;

  void apply(const VoiceCommand& c);
  void applyEngine(const VoiceCommand& c);
  void mixVoice(Voice& v, float* out, int frames);
  void mixEngine(Engine& e, float* out, int frames);
  void muffle(float* out, int frames);

  std::array<VoiceCommand, kQueue> queue_{};
  std::atomic<std::size_t> head_{0};  // next to write (producer)
  std::atomic<std::size_t> tail_{0};  // next to read (consumer)
  std::atomic<std::uint64_t> consumed_{0};
  std::uint64_t pushed_ = 0;   // producer only
  std::uint64_t applied_ = 0;  // consumer only
  std::array<Voice, kVoices> voices_{};
  std::array<Engine, kEngineVoices> engines_{};
  std::array<float, kScratch> scratch_{};
  float master_ = 1.f, curMaster_ = 1.f;
  float muffle_ = 0.f, curMuffle_ = 0.f;
  std::array<float, 4> muffleState_{};  // two one-pole stages per channel
};

}  // namespace boleia
