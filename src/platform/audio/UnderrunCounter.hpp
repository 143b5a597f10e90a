#pragma once
// Counts the sound device's underruns from the times its callback runs: a
// buffer is late when it starts more than two buffer lengths after the one
// before (the device holds about two, so it ran dry meanwhile), or when
// mixing it took longer than the buffer lasts (the mix cannot keep up).
// The first buffer only sets the clock. Called on the audio thread; the
// count is read from any thread.

#include <atomic>
#include <cstdint>

namespace boleia {

class UnderrunCounter {
 public:
  // One buffer of `frames` at `rate` Hz, mixed from `start` to `end`
  // (seconds on a steady clock).
  void buffer(double start, double end, int frames, int rate);
  std::uint64_t underruns() const { return underruns_.load(std::memory_order_relaxed); }
  std::uint64_t buffers() const { return buffers_.load(std::memory_order_relaxed); }

 private:
  double lastStart_ = -1.0;
  std::atomic<std::uint64_t> underruns_{0};
  std::atomic<std::uint64_t> buffers_{0};
};

}  // namespace boleia
