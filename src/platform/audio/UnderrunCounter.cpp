/*
 * Compares each callback's start and end times with the buffer's length; a buffer both late and
 * slow counts once.
 */
#include "platform/audio/UnderrunCounter.hpp"

namespace boleia {

void UnderrunCounter::buffer(double start, double end, int frames, int rate) {
  const double length = rate > 0 && frames > 0 ? static_cast<double>(frames) / rate : 0.0;
  // With 480 frames at 48000 Hz, late means over 20 ms.
  const bool late = lastStart_ >= 0.0 && start - lastStart_ > 2.0 * length;
  const bool slow = end - start > length;
  if (late || slow) underruns_.fetch_add(1, std::memory_order_relaxed);
  lastStart_ = start;
  buffers_.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace boleia
