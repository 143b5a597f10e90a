#pragma once
// The sound device: opens the system's default output (float, 48 kHz,
// stereo) and feeds it from the engine's mixer. The device's callback runs
// on its own thread and only calls VoiceMixer::render; once per frame the
// engine's mixer sends it what changed. A machine without sound (or a
// headless run that never starts it) simply has no output: sources keep
// their playback state all the same.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/UnderrunCounter.hpp"
#include "platform/audio/VoiceMixer.hpp"

namespace boleia {

class Engine;
class AudioMixer;

class AudioOutput {
 public:
  // Opens the device and joins the engine (an engine service); null, with
  // one log line, when no device opens. Starting twice returns the first.
  static AudioOutput* start(Engine& engine);
  static AudioOutput* of(Engine& engine);

  AudioOutput();
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  VoiceMixer& mixer() { return realtime_; }
  // Buffers the device has pulled so far, and how many of them were late
  // (UnderrunCounter).
  std::uint64_t buffers() const { return underruns_.buffers(); }
  std::uint64_t underruns() const { return underruns_.underruns(); }
  const std::string& driver() const { return driver_; }

 private:
  static void callback(void* self, unsigned char* stream, int bytes);
  bool open(std::string& error);
  void close();

  VoiceMixer realtime_;
  std::shared_ptr<AudioMixer> mixer_;
  std::uint32_t device_ = 0;
  UnderrunCounter underruns_;
  std::string driver_;
};

}  // namespace boleia
