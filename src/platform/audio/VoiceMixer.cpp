/*
 * Mixes clip and engine voices into one stereo buffer per render() call. push() writes commands
 * into a ring that render() drains first, so a change takes effect from the start of the next
 * buffer. Applying a command sets targets and playback state; the mixing loops then ramp the gains
 * across the buffer and add each sounding voice to the output. The sum passes through the muffle
 * filter and last the master volume. Voice, engine and filter state carries over from buffer to
 * buffer.
 */
#include "platform/audio/VoiceMixer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace boleia {

namespace {

// The low-pass of the muffled mix: a closed cab lets the rumble through
// and takes the top off everything (about 700 Hz, two poles).
constexpr float kMuffleHz = 700.f;

}  // namespace

bool VoiceMixer::push(const VoiceCommand& command, std::uint64_t* serial) {
  const std::size_t head = head_.load(std::memory_order_relaxed);
  const std::size_t next = (head + 1) % kQueue;
  // One slot stays empty so that head equal to tail can only mean an empty queue; it holds at most
  // 1023 commands.
  if (next == tail_.load(std::memory_order_acquire)) return false;
  queue_[head] = command;
  // The release store pairs with the acquire load in render(); moved above the copy, it could
  // expose a half-written command.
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

namespace {

float finiteGain(float g) {
  return std::isfinite(g) ? std::clamp(g, 0.f, 4.f) : 0.f;
}

}  // namespace

void VoiceMixer::applyEngine(const VoiceCommand& c) {
  if (c.voice >= kEngineVoices) return;
  Engine& e = engines_[c.voice];
  if (c.kind == VoiceCommand::Kind::EngineRelease) {
    if (e.used) e.releasing = true;
    // mixEngine() ramps to these zero targets over one buffer and then frees the engine.
    e.gainLeft = e.gainRight = 0.f;
    return;
  }
  // A command that arrives before a pending release has been mixed also restarts the engine,
  // dropping the fade.
  if (!e.used || e.releasing) {
    // A fresh engine: from rest, at its gain at once (it starts silent).
    e.voice.reset();
    e.used = true;
    e.releasing = false;
    e.curLeft = finiteGain(c.gainLeft);
    e.curRight = finiteGain(c.gainRight);
  }
  e.gainLeft = finiteGain(c.gainLeft);
  e.gainRight = finiteGain(c.gainRight);
  e.voice.set(c.engine);
}

void VoiceMixer::apply(const VoiceCommand& c) {
  switch (c.kind) {
    case VoiceCommand::Kind::Master:
      master_ = std::isfinite(c.master) ? std::clamp(c.master, 0.f, 1.f) : 1.f;
      return;
    case VoiceCommand::Kind::Muffle:
      muffle_ = std::isfinite(c.muffle) ? std::clamp(c.muffle, 0.f, 1.f) : 0.f;
      return;
    case VoiceCommand::Kind::Engine:
    case VoiceCommand::Kind::EngineRelease:
      applyEngine(c);
      return;
    default:
      break;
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
      // Start shares Update's settings. Update alone never activates a voice, so one sent to a
      // finished clip makes no sound.
      [[fallthrough]];
    case VoiceCommand::Kind::Update: {
      v.loop = c.loop;
      v.gainLeft = c.gainLeft;
      v.gainRight = c.gainRight;
      const double pitch = std::isfinite(c.pitch) && c.pitch > 0.f ? c.pitch : 0.0;
      // A 24000 Hz clip at pitch 1.5 advances 1.5 * 24000 / 48000 = 0.75 clip frames per output
      // frame. A pitch that is zero, negative or not finite gives step 0, which holds the
      // position.
      v.step = pitch * static_cast<double>(c.rate > 0 ? c.rate : kRate) / kRate;
      break;
    }
    case VoiceCommand::Kind::Stop:
      v.active = false;
      v.samples = nullptr;
      break;
    default:
      break;
  }
}

void VoiceMixer::mixVoice(Voice& v, float* out, int frames) {
  const float dl = (v.gainLeft - v.curLeft) / static_cast<float>(frames);
  const float dr = (v.gainRight - v.curRight) / static_cast<float>(frames);
  float gl = v.curLeft, gr = v.curRight;
  const double length = v.frames;
  // Cannot wrap below zero: Start activates a voice only when it has frames.
  const std::uint32_t last = v.frames - 1;
  for (int i = 0; i < frames; ++i) {
    if (v.position >= length) {
      if (!v.loop || length <= 0) {
        v.active = false;
        break;
      }
      // Keeping the fraction keeps the loop in time: position 12000.25 in a 12000-frame clip
      // resumes at 0.25.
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
    gl += dl;
    gr += dr;
    out[2 * i] += left * gl;
    out[2 * i + 1] += right * gr;
    v.position += v.step;
  }
  v.curLeft = v.gainLeft;
  v.curRight = v.gainRight;
}

void VoiceMixer::mixEngine(Engine& e, float* out, int frames) {
  const float dl = (e.gainLeft - e.curLeft) / static_cast<float>(frames);
  const float dr = (e.gainRight - e.curRight) / static_cast<float>(frames);
  float gl = e.curLeft, gr = e.curRight;
  // A buffer may be longer than scratch_: 600 frames go as 256, 256 and 88, with one gain ramp
  // running through them.
  for (int start = 0; start < frames; start += kScratch) {
    const int n = std::min(kScratch, frames - start);
    e.voice.render(scratch_.data(), n);
    float* o = out + 2 * static_cast<std::size_t>(start);
    for (int i = 0; i < n; ++i) {
      gl += dl;
      gr += dr;
      o[2 * i] += scratch_[static_cast<std::size_t>(i)] * gl;
      o[2 * i + 1] += scratch_[static_cast<std::size_t>(i)] * gr;
    }
  }
  e.curLeft = e.gainLeft;
  e.curRight = e.gainRight;
  if (e.releasing) {
    e.used = e.releasing = false;
    e.voice.reset();
  }
}

void VoiceMixer::muffle(float* out, int frames) {
  // The filter always runs, so that muffling starts from its settled state.
  const float a = 1.f - std::exp(-2.f * std::numbers::pi_v<float> * kMuffleHz / kRate);
  const float dm = (muffle_ - curMuffle_) / static_cast<float>(frames);
  float m = curMuffle_;
  auto& st = muffleState_;
  for (int i = 0; i < frames; ++i) {
    m += dm;
    for (int c = 0; c < kChannels; ++c) {
      float& s = out[kChannels * i + c];
      float& s1 = st[2 * static_cast<std::size_t>(c)];
      float& s2 = st[2 * static_cast<std::size_t>(c) + 1];
      s1 += a * (s - s1);
      s2 += a * (s1 - s2);
      // Crossfades from the open signal at m = 0 to the twice-filtered one at m = 1.
      s += (s2 - s) * m;
    }
  }
  curMuffle_ = muffle_;
  for (float& v : st)
    if (std::fabs(v) < 1e-20f) v = 0.f;  // no denormals in silence
}

void VoiceMixer::render(float* out, int frames) {
  std::size_t tail = tail_.load(std::memory_order_relaxed);
  const std::size_t head = head_.load(std::memory_order_acquire);
  while (tail != head) {
    apply(queue_[tail]);
    tail = (tail + 1) % kQueue;
    ++applied_;
  }
  tail_.store(tail, std::memory_order_release);
  // Commands are counted in queue order, so this matches the serial push() gave. It is stored
  // after apply(), so whoever sees a Stop's serial here knows the voice has dropped its samples
  // pointer.
  consumed_.store(applied_, std::memory_order_release);

  // Commands are applied even for an empty buffer; returning here keeps the ramps from dividing by
  // zero.
  if (frames <= 0) return;
  std::fill(out, out + static_cast<std::size_t>(frames) * kChannels, 0.f);
  for (Voice& v : voices_)
    if (v.active) mixVoice(v, out, frames);
  for (Engine& e : engines_)
    if (e.used) mixEngine(e, out, frames);
  muffle(out, frames);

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
