/*
 * Builds a clip either from a bare length or from samples, whose count then gives the length.
 */
#include "platform/audio/AudioClip.hpp"

#include <stdexcept>

namespace boleia {

AudioClip::AudioClip(std::string name, double lengthSeconds)
    : name_(std::move(name)), length_(lengthSeconds > 0 ? lengthSeconds : 0) {}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), frequency_(frequency) {
  if (channels < 1 || frequency < 1)
    throw std::invalid_argument("sound '" + name_ + "': " + std::to_string(channels) + " channels at " +
                                std::to_string(frequency) + " Hz");
  // Whole frames only: 88200 samples in 2 channels at 44100 Hz are 44100 frames, or 1 s.
  const std::size_t frames = samples_.size() / static_cast<std::size_t>(channels);
  length_ = static_cast<double>(frames) / frequency;
}

}  // namespace boleia
