/*
 * Matches playing sources to a fixed set of voices and steers a real-time VoiceMixer through a
 * queue of commands. sync runs the exchange: it lets go of clips the mixer is done with, sends the
 * master volume, stops voices whose source went quiet, then starts or updates the rest. A slot
 * remembers what was last sent, so only changes go out. Start commands carry bare sample pointers,
 * so a clip that leaves its slot is retired and held until the mixer has consumed the command that
 * ended it.
 */
#include "platform/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/glm.hpp>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/VoiceMixer.hpp"
#include "platform/core/Engine.hpp"
#include "platform/resources/ResourceLibrary.hpp"

namespace boleia {

static_assert(AudioMixer::kVoices == VoiceMixer::kVoices);

namespace {

// A voice starting `clip` from its beginning, at unit gain and pitch.
VoiceCommand startCommand(const AudioClip& clip, int voice) {
  VoiceCommand c;
  c.kind = VoiceCommand::Kind::Start;
  c.voice = static_cast<std::uint16_t>(voice);
  c.samples = clip.samples().data();
  c.channels = static_cast<std::uint8_t>(clip.channels() == 2 ? 2 : 1);
  c.frames = static_cast<std::uint32_t>(clip.samples().size() / c.channels);
  c.rate = clip.frequency();
  return c;
}

}  // namespace

AudioMixer::AudioMixer() {
  // A source that leaves (disabled, deactivated) lets its voice go at once.
  sources.onLeave([this](AudioSource& source) {
    const int voice = voiceOf(source);
    if (voice >= 0) release(slots_[static_cast<std::size_t>(voice)], voice);
  });
}

AudioMixer::~AudioMixer() = default;

AudioMixer& AudioMixer::of(Engine& engine) {
  if (auto* mixer = engine.services().get<AudioMixer>()) return *mixer;
  return engine.services().provide(std::make_shared<AudioMixer>());
}

void AudioMixer::attach(VoiceMixer* realtime) {
  if (realtime_ && realtime_ != realtime)
    for (int v = 0; v < kVoices; ++v)
      if (slots_[static_cast<std::size_t>(v)].used) release(slots_[static_cast<std::size_t>(v)], v);
  realtime_ = realtime;
  // No clamped volume equals −1, so the next sync sends the master volume to the new mixer.
  sentMaster_ = -1.f;
  if (!realtime_) {
    // Nothing reads the clips any more.
    for (Retired& r : retired_) r = {};
    for (Slot& s : slots_) s = {};
  }
}

int AudioMixer::voiceOf(const AudioSource& source) const {
  for (int v = 0; v < kVoices; ++v)
    if (slots_[static_cast<std::size_t>(v)].used &&
        slots_[static_cast<std::size_t>(v)].source.get() == &source)
      return v;
  return -1;
}

int AudioMixer::freeVoice() const {
  // Stops short of kOneShotVoice, so sources do not take the voice that playOneShot uses.
  for (int v = 0; v < kOneShotVoice; ++v)
    if (!slots_[static_cast<std::size_t>(v)].used) return v;
  return -1;
}

int AudioMixer::voicesInUse() const {
  int n = 0;
  for (const Slot& s : slots_) n += s.used ? 1 : 0;
  return n;
}

void AudioMixer::retire(std::shared_ptr<AudioClip> clip, std::uint64_t serial) {
  if (!clip) return;
  for (Retired& r : retired_)
    if (!r.clip) {
      r.clip = std::move(clip);
      r.after = serial;
      return;
    }
  // Every place taken: the oldest is surely done with (the queue is far
  // shorter than the list), so it makes room.
  auto oldest = std::min_element(retired_.begin(), retired_.end(),
                                 [](const Retired& a, const Retired& b) { return a.after < b.after; });
  *oldest = {std::move(clip), serial};
}

void AudioMixer::collect() {
  const std::uint64_t done = realtime_->consumed();
  for (Retired& r : retired_)
    if (r.clip && r.after <= done) r = {};
}

void AudioMixer::release(Slot& slot, int voice) {
  if (realtime_) {
    VoiceCommand stop;
    stop.kind = VoiceCommand::Kind::Stop;
    stop.voice = static_cast<std::uint16_t>(voice);
    std::uint64_t serial = 0;
    if (realtime_->push(stop, &serial))
      retire(std::move(slot.clip), serial);
    else
      retire(std::move(slot.clip), realtime_->pushed() + VoiceMixer::kQueue);
  }
  slot = {};
}

void AudioMixer::playOneShot(std::shared_ptr<AudioClip> clip, float volume) {
  if (!realtime_ || !clip || clip->samples().empty()) return;
  VoiceCommand c = startCommand(*clip, kOneShotVoice);
  c.gainLeft = c.gainRight = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
  std::uint64_t serial = 0;
  // A refused start leaves the slot alone: the earlier clip may still be playing and must stay
  // held.
  if (!realtime_->push(c, &serial)) return;
  // The clip that played before is done with once this start is applied.
  Slot& slot = slots_[kOneShotVoice];
  retire(std::move(slot.clip), serial);
  slot.clip = std::move(clip);
}

void AudioMixer::playClick(Engine& engine) {
  AudioMixer* mixer = engine.services().get<AudioMixer>();
  if (!mixer || !mixer->realtime_) return;
  // Looked up on the first click and kept, so later clicks reuse it.
  if (!mixer->click_) mixer->click_ = ResourceLibrary::of(engine).clip("clique");
  mixer->playOneShot(mixer->click_, 0.6f);
}

AudioMixer::Gains AudioMixer::gainsFor(const AudioSource& source, float masterVolume) const {
  const float volume = source.mute ? 0.f : source.volume();
  (void)masterVolume;  // applied by the real-time mixer as a whole
  Gains g{volume, volume};
  // NaN would pass through clamp unchanged, so it becomes 0 first and the sound plays without
  // position.
  const float blend = std::clamp(std::isfinite(source.spatialBlend) ? source.spatialBlend : 0.f, 0.f, 1.f);
  if (blend <= 0.f || listeners.empty()) return g;
  const AudioListener* listener = nullptr;
  for (std::size_t i = 0; i < listeners.slotCount() && !listener; ++i) listener = listeners.slot(i);
  if (!listener) return g;
  const glm::vec3 offset = source.transform().position() - listener->transform().position();
  const float distance = glm::length(offset);
  const float minD = std::max(source.minDistance, 1e-3f);
  // Raised to at least minD, because clamp needs its bounds in order.
  const float maxD = std::max(source.maxDistance, minD);
  // With minD 1 and maxD 50, a distance of 10 gives 0.1; past 50 it stays at 0.02 and does not
  // fall to silence.
  const float attenuation = minD / std::clamp(distance, minD, maxD);
  float pan = 0.f;
  if (distance > 1e-4f) pan = glm::dot(offset / distance, listener->transform().right());
  pan *= blend;
  // Volume 0.8 at blend 0.5 and attenuation 0.1 gives 0.8 × 0.55 = 0.44. A source fully to the
  // right then has pan 0.5: left 0.22, right 0.44. Panning only lowers the far side.
  const float level = volume * (1.f - blend + blend * attenuation);
  g.left = level * std::min(1.f, 1.f - pan);
  g.right = level * std::min(1.f, 1.f + pan);
  return g;
}

void AudioMixer::sync(Engine& engine) {
  if (!realtime_) return;
  collect();
  const float master = std::clamp(engine.audio().masterVolume, 0.f, 1.f);
  if (master != sentMaster_) {
    VoiceCommand m;
    m.kind = VoiceCommand::Kind::Master;
    m.master = master;
    // Remembered only when the queue took it, so a refused volume is tried again on the next sync.
    if (realtime_->push(m)) sentMaster_ = master;
  }

  // Voices whose source has gone quiet (stopped, or played to its end).
  for (int v = 0; v < kVoices; ++v) {
    Slot& slot = slots_[static_cast<std::size_t>(v)];
    if (!slot.used || v == kOneShotVoice) continue;
    const AudioSource* source = slot.source.get();
    // Done before the sources below, so freed voices can be taken in the same pass. A changed clip
    // also ends here: the source loses its voice and starts again on a free one.
    if (!source || !source->isPlaying() || source->clip() != slot.clip) release(slot, v);
  }

  sources.forEach([&](AudioSource& source) {
    if (!source.isPlaying()) return;
    const std::shared_ptr<AudioClip>& clip = source.clip();
    if (!clip || clip->samples().empty()) return;
    int voice = voiceOf(source);
    const Gains g = gainsFor(source, master);
    const float pitch = source.pitch();
    const bool loop = source.loop();
    // A source without a voice, or whose playSerial differs from the one last started, starts
    // over; other changes only update its voice.
    const bool restart = voice < 0 || slots_[static_cast<std::size_t>(voice)].serial != source.playSerial();
    if (voice < 0) voice = freeVoice();
    if (voice < 0) return;  // every voice busy: this one waits
    Slot& slot = slots_[static_cast<std::size_t>(voice)];
    if (!restart && slot.left == g.left && slot.right == g.right && slot.pitch == pitch && slot.loop == loop)
      return;
    VoiceCommand c;
    if (restart) {
      c = startCommand(*clip, voice);
      // Counted in sample frames: 2 s at 44100 Hz is frame 88200, so a source that waited for a
      // voice joins where its time stands.
      c.position = source.time() * clip->frequency();
    } else {
      c.kind = VoiceCommand::Kind::Update;
      c.voice = static_cast<std::uint16_t>(voice);
      c.rate = clip->frequency();
    }
    c.loop = loop;
    c.gainLeft = g.left;
    c.gainRight = g.right;
    c.pitch = pitch;
    if (!realtime_->push(c)) return;  // sent again next frame
    if (restart) {
      slot.used = true;
      slot.source = &source;
      slot.clip = clip;
      slot.serial = source.playSerial();
    }
    // Stored only after a successful push, since the next sync compares against these exact
    // values.
    slot.left = g.left;
    slot.right = g.right;
    slot.pitch = pitch;
    slot.loop = loop;
  });
}

}  // namespace boleia
