/*
 * Takes commands from a ring buffer and mixes the voices they describe. push() fills a slot and
 * then publishes head_; render() applies everything up to that head, publishes its progress and
 * only then mixes. Voice gains and the master volume move in a straight line across each buffer,
 * so that a change of volume makes no audible step.
 */
#include "platform/audio/VoiceMixer.hpp"

#include <algorithm>
#include <cmath>

namespace boleia {

bool VoiceMixer::push(const VoiceCommand& command, std::uint64_t* serial) {
  const std::size_t head = head_.load(std::memory_order_relaxed);
  const std::size_t next = (head + 1) % kQueue;
  // One slot stays empty, since head equal to tail means an empty queue: 1024 slots hold 1023
  // commands. The acquire pairs with the release in render(), so a slot is reused only after its
  // command has been read.
  if (next == tail_.load(std::memory_order_acquire)) return false;
  queue_[head] = command;
  head_.store(next, std::memory_order_release);
  ++pushed_;
  if (serial) *serial = pushed_;
  return true;
}

int VoiceMixer::activeVoices() const {
  int n = 0;
  for (const Voice& v : voices_) n += v.active ? 1 : 0;
  return n;
}

void VoiceMixer::apply(const VoiceCommand& c) {
  if (c.kind == VoiceCommand::Kind::Master) {
    master_ = std::isfinite(c.master) ? std::clamp(c.master, 0.f, 1.f) : 1.f;
    return;
  }
  if (c.voice >= kVoices) return;
  Voice& v = voices_[c.voice];
  switch (c.kind) {
    case VoiceCommand::Kind::Start:
      v.samples = c.samples;
      v.frames = c.frames;
      v.channels = c.channels == 2 ? 2 : 1;
      v.position = std::isfinite(c.position) && c.position > 0 ? c.position : 0;
      v.active = c.samples != nullptr && c.frames > 0 && v.position < c.frames;
      // A new sound starts at its gain at once: no ramp up from the last one.
      v.curLeft = v.gainLeft = c.gainLeft;
      v.curRight = v.gainRight = c.gainRight;
      [[fallthrough]];
    case VoiceCommand::Kind::Update: {
      v.loop = c.loop;
      v.gainLeft = c.gainLeft;
      v.gainRight = c.gainRight;
      const double pitch = std::isfinite(c.pitch) && c.pitch > 0.f ? c.pitch : 0.0;
      // A 24000 Hz clip at pitch 2 advances 2 × 24000 / 48000 = 1 clip frame per output frame.
      // Pitch 0 gives step 0: the voice stays active and holds its position.
      v.step = pitch * static_cast<double>(c.rate > 0 ? c.rate : kRate) / kRate;
      break;
    }
    case VoiceCommand::Kind::Stop:
      v.active = false;
      v.samples = nullptr;
      break;
    case VoiceCommand::Kind::Master:
      break;
  }
}

void VoiceMixer::mixVoice(Voice& v, float* out, int frames) {
  const float dl = (v.gainLeft - v.curLeft) / static_cast<float>(frames);
  const float dr = (v.gainRight - v.curRight) / static_cast<float>(frames);
  float gl = v.curLeft, gr = v.curRight;
  const double length = v.frames;
  const std::uint32_t last = v.frames - 1;
  for (int i = 0; i < frames; ++i) {
    if (v.position >= length) {
      if (!v.loop || length <= 0) {
        v.active = false;
        break;
      }
      // A large step can pass the end by more than one round, so the remainder is taken: position
      // 250 in a 100-frame clip becomes 50, and i0 stays within the samples.
      v.position = std::fmod(v.position, length);
    }
    const auto i0 = static_cast<std::uint32_t>(v.position);
    const float frac = static_cast<float>(v.position - i0);
    // The frame after the last is the first again when looping.
    const std::uint32_t i1 = i0 < last ? i0 + 1 : (v.loop ? 0 : last);
    float left, right;
    if (v.channels == 2) {
      const float* a = v.samples + 2 * static_cast<std::size_t>(i0);
      const float* b = v.samples + 2 * static_cast<std::size_t>(i1);
      left = a[0] + (b[0] - a[0]) * frac;
      right = a[1] + (b[1] - a[1]) * frac;
    } else {
      const float a = v.samples[i0];
      const float b = v.samples[i1];
      left = right = a + (b - a) * frac;
    }
    // Stepping before use makes the last frame of the buffer land on the target gain.
    gl += dl;
    gr += dr;
    out[2 * i] += left * gl;
    out[2 * i + 1] += right * gr;
    v.position += v.step;
  }
  // Set exactly, because the summed steps can miss the target by rounding and the loop may have
  // ended early.
  v.curLeft = v.gainLeft;
  v.curRight = v.gainRight;
}

void VoiceMixer::render(float* out, int frames) {
  std::size_t tail = tail_.load(std::memory_order_relaxed);
  const std::size_t head = head_.load(std::memory_order_acquire);
  while (tail != head) {
    apply(queue_[tail]);
    tail = (tail + 1) % kQueue;
    ++applied_;
  }
  // Published after the whole batch is applied: by then no voice still points at samples that a
  // Stop or a new Start let go of, so the main thread may free them.
  tail_.store(tail, std::memory_order_release);
  consumed_.store(applied_, std::memory_order_release);

  // Commands are applied even for an empty buffer; the return also keeps the ramps from dividing
  // by zero.
  if (frames <= 0) return;
  std::fill(out, out + static_cast<std::size_t>(frames) * kChannels, 0.f);
  for (Voice& v : voices_)
    if (v.active) mixVoice(v, out, frames);

  // Master volume, ramped over the buffer; a soft limit keeps a pile of
  // loud voices from wrapping around.
  const float dm = (master_ - curMaster_) / static_cast<float>(frames);
  float m = curMaster_;
  for (int i = 0; i < frames; ++i) {
    m += dm;
    for (int c = 0; c < kChannels; ++c) {
      float& s = out[kChannels * i + c];
      s = std::clamp(s * m, -1.f, 1.f);
    }
  }
  curMaster_ = master_;
}

}  // namespace boleia
