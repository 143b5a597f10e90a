#pragma once
// A sound: its name, its length and (when decoded) its samples. Clips are
// shared (std::shared_ptr). A clip may carry no samples yet; its length is
// what playback goes by.

#include <string>
#include <vector>

namespace boleia {

class AudioClip {
 public:
  AudioClip() = default;
  // A negative or NaN length counts as 0.
  AudioClip(std::string name, double lengthSeconds);
  // Interleaved samples in -1..1; the length follows from their count.
  // Fewer than 1 channel or a rate of 0 or below: std::invalid_argument.
  AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);

  const std::string& name() const { return name_; }
  double length() const { return length_; }
  const std::vector<float>& samples() const { return samples_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }

 private:
  std::string name_;
  double length_ = 0;
  std::vector<float> samples_;
  int channels_ = 1;
  int frequency_ = 44100;
};

}  // namespace boleia
