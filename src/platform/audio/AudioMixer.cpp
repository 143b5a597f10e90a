/*
 * Translates the state of the game's sound sources, once per sync, into commands for a real-time
 * VoiceMixer. Each slot remembers which source holds a voice and what was last sent for it, so
 * sync can tell a start from an update and send nothing when nothing changed. Slots are altered
 * after a command is accepted where a refused one must be repeated. Commands carry bare sample
 * pointers, so the clip of a stopped or replaced voice goes through retire and is let go by
 * collect once the command has been consumed. Engine voices have slots of their own and carry no
 * clips.
 */
#include "platform/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/glm.hpp>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/EngineVoiceSource.hpp"
#include "platform/audio/VoiceMixer.hpp"
#include "platform/core/Engine.hpp"
#include "platform/resources/ResourceLibrary.hpp"

namespace boleia {

// A slot's index is sent as the voice number, so both sides must have the same count.
static_assert(AudioMixer::kVoices == VoiceMixer::kVoices);

namespace {

// A voice starting `clip` from its beginning, at unit gain and pitch.
VoiceCommand startCommand(const AudioClip& clip, int voice) {
  // The command points into the clip's samples without owning them, so the caller must keep the
  // clip in the slot. Frames count samples per channel: 88200 stereo samples are 44100 frames.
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
    // A source still waiting for a voice has none to release.
    if (voice >= 0) release(slots_[static_cast<std::size_t>(voice)], voice);
  });
  // An engine that leaves fades out on the next buffer.
  engines.onLeave([this](EngineVoiceSource& source) {
    for (std::size_t v = 0; v < engineSlots_.size(); ++v) {
      EngineSlot& slot = engineSlots_[v];
      if (!slot.used || slot.source.get() != &source) continue;
      if (realtime_) {
        VoiceCommand c;
        c.kind = VoiceCommand::Kind::EngineRelease;
        c.voice = static_cast<std::uint16_t>(v);
        realtime_->push(c);
      }
      slot = {};
    }
  });
}

AudioMixer::~AudioMixer() = default;

// Makes the mixer on first use and keeps it among the engine's services, so later calls get the
// same one.
AudioMixer& AudioMixer::of(Engine& engine) {
  if (auto* mixer = engine.services().get<AudioMixer>()) return *mixer;
  return engine.services().provide(std::make_shared<AudioMixer>());
}

// The old mixer must still exist here, since the stops are pushed to it. A null `realtime` drops
// the clips at once without waiting for those stops, so the old mixer must no longer be reading
// samples by then.
void AudioMixer::attach(VoiceMixer* realtime) {
  if (realtime_ && realtime_ != realtime)
    for (int v = 0; v < kVoices; ++v)
      if (slots_[static_cast<std::size_t>(v)].used) release(slots_[static_cast<std::size_t>(v)], v);
  if (realtime_ && realtime_ != realtime)
    for (std::size_t v = 0; v < engineSlots_.size(); ++v)
      if (engineSlots_[v].used) {
        VoiceCommand c;
        c.kind = VoiceCommand::Kind::EngineRelease;
        c.voice = static_cast<std::uint16_t>(v);
        realtime_->push(c);
      }
  engineSlots_ = {};
  realtime_ = realtime;
  // Real values lie in 0 to 1, so -1 makes the next sync send both again to the new mixer.
  sentMaster_ = -1.f;
  sentMuffle_ = -1.f;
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

// Stops short of kOneShotVoice, so a source cannot take the voice kept for one-shots.
int AudioMixer::freeVoice() const {
  for (int v = 0; v < kOneShotVoice; ++v)
    if (!slots_[static_cast<std::size_t>(v)].used) return v;
  return -1;
}

// The one-shot voice is not counted, because playOneShot never marks its slot as used.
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

// A clip retired with serial 12 stays while consumed() gives 11 and goes at 12, when the command
// that ended its use has been taken.
void AudioMixer::collect() {
  const std::uint64_t done = realtime_->consumed();
  for (Retired& r : retired_)
    if (r.clip && r.after <= done) r = {};
}

// The clip must move to the retired list before the slot is cleared, or its last reference could
// go while the real-time mixer still reads the samples. The voice number is free at once; a new
// start on it queues behind the stop.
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

// There is one voice for these sounds, so a new one cuts off the last. A volume that is not finite
// plays at full gain. If the queue refuses the start, the sound is dropped and the slot keeps the
// clip still playing.
void AudioMixer::playOneShot(std::shared_ptr<AudioClip> clip, float volume) {
  if (!realtime_ || !clip || clip->samples().empty()) return;
  VoiceCommand c = startCommand(*clip, kOneShotVoice);
  c.gainLeft = c.gainRight = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
  std::uint64_t serial = 0;
  if (!realtime_->push(c, &serial)) return;
  // The clip that played before is done with once this start is applied.
  Slot& slot = slots_[kOneShotVoice];
  retire(std::move(slot.clip), serial);
  slot.clip = std::move(clip);
}

void AudioMixer::playClick(Engine& engine) {
  // Asks for the mixer without creating it, so a click does nothing when no sound is set up.
  AudioMixer* mixer = engine.services().get<AudioMixer>();
  if (!mixer || !mixer->realtime_) return;
  if (!mixer->click_) mixer->click_ = ResourceLibrary::of(engine).clip("clique");
  // With an interface volume of 0.5 the click plays at 0.3.
  mixer->playOneShot(mixer->click_, 0.6f * engine.audio().volumeOf(SoundKind::Interface));
}

int AudioMixer::engineVoicesInUse() const {
  int n = 0;
  for (const EngineSlot& s : engineSlots_) n += s.used ? 1 : 0;
  return n;
}

// Takes the lowest slot that is occupied; slots can be empty, hence the test.
const AudioListener* AudioMixer::listener() const {
  for (std::size_t i = 0; i < listeners.slotCount(); ++i)
    if (const AudioListener* l = listeners.slot(i)) return l;
  return nullptr;
}

AudioMixer::Gains AudioMixer::gainsFor(const AudioSource& source, float masterVolume) const {
  (void)masterVolume;  // applied by the real-time mixer as a whole
  const float kindVolume = source.engine().audio().volumeOf(source.kind);
  // A muted source gets zero gain but keeps its voice, so unmuting needs only an update, not a
  // restart.
  return gainsAt(source.transform().position(), source.mute ? 0.f : source.volume() * kindVolume,
                 source.spatialBlend, source.minDistance, source.maxDistance);
}

// Unlike a one-shot, a volume that is not finite silences the engine.
AudioMixer::Gains AudioMixer::gainsFor(const EngineVoiceSource& source) const {
  const float volume =
      source.mute || !std::isfinite(source.volume)
          ? 0.f
          : std::clamp(source.volume, 0.f, 1.f) * source.engine().audio().volumeOf(SoundKind::Engine);
  return gainsAt(source.transform().position(), volume, source.spatialBlend, source.minDistance,
                 source.maxDistance);
}

AudioMixer::Gains AudioMixer::gainsAt(const glm::vec3& position, float volume, float spatialBlend,
                                      float minDistance, float maxDistance) const {
  Gains g{volume, volume};
  const float blend = std::clamp(std::isfinite(spatialBlend) ? spatialBlend : 0.f, 0.f, 1.f);
  if (blend <= 0.f) return g;
  const AudioListener* listener = this->listener();
  if (!listener) return g;
  const glm::vec3 offset = position - listener->transform().position();
  const float distance = glm::length(offset);
  const float minD = std::max(std::isfinite(minDistance) ? minDistance : 1.f, 1e-3f);
  // The maximum is never below the minimum, as std::clamp requires, and the minimum is above zero,
  // so the division below is defined.
  const float maxD = std::max(std::isfinite(maxDistance) ? maxDistance : minD, minD);
  const float attenuation = minD / std::clamp(distance, minD, maxD);
  float pan = 0.f;
  // A source at the listener's own place has no direction and stays centred.
  if (distance > 1e-4f) pan = glm::dot(offset / distance, listener->transform().right());
  pan *= blend;
  const float level = volume * (1.f - blend + blend * attenuation);
  g.left = level * std::min(1.f, 1.f - pan);
  g.right = level * std::min(1.f, 1.f + pan);
  return g;
}

// Needs an attached mixer; sync has checked that before calling. Engines are sent every frame,
// changed or not.
void AudioMixer::syncEngines() {
  // Slots whose source has gone (destroyed while it sounded).
  for (std::size_t v = 0; v < engineSlots_.size(); ++v) {
    EngineSlot& slot = engineSlots_[v];
    if (slot.used && !slot.source.get()) {
      VoiceCommand c;
      c.kind = VoiceCommand::Kind::EngineRelease;
      c.voice = static_cast<std::uint16_t>(v);
      // The slot is kept when the queue is full, so the release is tried again next frame.
      if (realtime_->push(c)) slot = {};
    }
  }
  engines.forEach([&](EngineVoiceSource& source) {
    // The slot count stands for "none found". The first search keeps a source on the voice it has;
    // the second takes a free one only if that failed.
    std::size_t voice = engineSlots_.size();
    for (std::size_t v = 0; v < engineSlots_.size() && voice == engineSlots_.size(); ++v)
      if (engineSlots_[v].used && engineSlots_[v].source.get() == &source) voice = v;
    for (std::size_t v = 0; v < engineSlots_.size() && voice == engineSlots_.size(); ++v)
      if (!engineSlots_[v].used) voice = v;
    if (voice == engineSlots_.size()) return;  // every engine voice busy
    const Gains g = gainsFor(source);
    VoiceCommand c;
    c.kind = VoiceCommand::Kind::Engine;
    c.voice = static_cast<std::uint16_t>(voice);
    c.gainLeft = g.left;
    c.gainRight = g.right;
    c.engine.rpm = source.rpm;
    c.engine.load = source.load;
    c.engine.running = source.running;
    c.engine.idleRpm = source.idleRpm;
    if (!realtime_->push(c)) return;  // sent again next frame
    engineSlots_[voice].used = true;
    engineSlots_[voice].source = &source;
  });
}

// Order matters: consumed clips are let go first, and quiet voices are released before the sources
// are walked, so a voice freed in this frame can go to a waiting source at once.
void AudioMixer::sync(Engine& engine) {
  if (!realtime_) return;
  collect();
  const float master = std::clamp(engine.audio().masterVolume, 0.f, 1.f);
  if (master != sentMaster_) {
    VoiceCommand m;
    m.kind = VoiceCommand::Kind::Master;
    m.master = master;
    // Remembered only when accepted, so a refused command is repeated next frame; the muffle below
    // works the same way.
    if (realtime_->push(m)) sentMaster_ = master;
  }

  // Inside the cab, the world is muffled.
  const AudioListener* heard = listener();
  const float muffle = heard && heard->inside ? 1.f : 0.f;
  if (muffle != sentMuffle_) {
    VoiceCommand m;
    m.kind = VoiceCommand::Kind::Muffle;
    m.muffle = muffle;
    if (realtime_->push(m)) sentMuffle_ = muffle;
  }
  syncEngines();

  // Voices whose source has gone quiet (stopped, or played to its end).
  for (int v = 0; v < kVoices; ++v) {
    Slot& slot = slots_[static_cast<std::size_t>(v)];
    if (!slot.used || v == kOneShotVoice) continue;
    const AudioSource* source = slot.source.get();
    // A changed clip also releases the voice, and the walk below then starts the source afresh
    // with the new one.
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
    // A different play serial means the source was played again, so its voice restarts even though
    // the clip is the same.
    const bool restart = voice < 0 || slots_[static_cast<std::size_t>(voice)].serial != source.playSerial();
    if (voice < 0) voice = freeVoice();
    if (voice < 0) return;  // every voice busy: this one waits
    Slot& slot = slots_[static_cast<std::size_t>(voice)];
    // What was last sent still holds, so no place in the queue is spent.
    if (!restart && slot.left == g.left && slot.right == g.right && slot.pitch == pitch && slot.loop == loop)
      return;
    VoiceCommand c;
    if (restart) {
      c = startCommand(*clip, voice);
      // The position is in frames: 0.5 seconds at 44100 is 22050. A source that had to wait
      // therefore starts at its current time, not at the beginning.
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
    // No clip needs retiring here: the slot is either new or already holds this same clip, as a
    // voice with another clip was released above.
    if (restart) {
      slot.used = true;
      slot.source = &source;
      slot.clip = clip;
      slot.serial = source.playSerial();
    }
    slot.left = g.left;
    slot.right = g.right;
    slot.pitch = pitch;
    slot.loop = loop;
  });
}

}  // namespace boleia
