/*
 * Works out a clip's playback state on demand, with no per-frame work. The position is an anchor
 * (basePosition_ at baseTime_) plus the unscaled time since then times the pitch; starting,
 * seeking and changing pitch or loop while playing move that anchor. A non-looping clip's end is
 * noticed when isPlaying() is asked, which then clears the state, hence the mutable fields.
 * Restarts and jumps also raise playSerial_.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/resources/ResourceLibrary.hpp"

namespace boleia {

// A friend of AudioSource, so the registration below can name its private fields. Values written
// through these pointers bypass the setters, so awake() checks volume and pitch again.
struct AudioSourceFields {
  static constexpr auto volume = &AudioSource::volume_;
  static constexpr auto pitch = &AudioSource::pitch_;
  static constexpr auto loop = &AudioSource::loop_;
};

BOLEIA_COMPONENT(AudioSource) {
  t.field("clip", &AudioSource::clipName);
  t.field("volume", AudioSourceFields::volume);
  t.field("pitch", AudioSourceFields::pitch);
  t.field("loop", AudioSourceFields::loop);
  t.field("playOnAwake", &AudioSource::playOnAwake);
  t.field("mute", &AudioSource::mute);
  t.field("spatialBlend", &AudioSource::spatialBlend);
  t.field("minDistance", &AudioSource::minDistance);
  t.field("maxDistance", &AudioSource::maxDistance);
  t.field("kind", &AudioSource::kind);
  t.op("play", &AudioSource::play);
  t.op("stop", &AudioSource::stop);
  t.op("setVolume", &AudioSource::setVolume);
}

double AudioSource::now() const {
  return engine().time().unscaledTime();
}

double AudioSource::played() const {
  const double rate = pitch_ > 0.f ? static_cast<double>(pitch_) : 0.0;
  return basePosition_ + (now() - baseTime_) * rate;
}

void AudioSource::rebase(double position) {
  basePosition_ = position;
  baseTime_ = now();
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  stop();
  clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
  if (!std::isnan(volume)) volume_ = std::clamp(volume, 0.f, 1.f);
}

void AudioSource::setPitch(float pitch) {
  if (std::isnan(pitch) || pitch == pitch_) return;
  // The time already elapsed must count at the old pitch, so the anchor moves before pitch_
  // changes; otherwise the position would jump.
  if (isPlaying()) rebase(played());
  pitch_ = pitch;
}

void AudioSource::setLoop(bool loop) {
  if (loop == loop_) return;
  // Ten seconds into a looping 4 s clip, time() gives 2; unfolded, the 10 would end the sound as
  // soon as loop_ turns false.
  if (isPlaying()) rebase(time());  // fold the finished rounds away
  loop_ = loop;
}

void AudioSource::play() {
  if (!clip_) return;
  playing_ = true;
  ++playSerial_;
  rebase(0);
}

void AudioSource::stop() {
  playing_ = false;
  basePosition_ = 0;
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  if (!loop_ && (!clip_ || played() >= clip_->length())) {
    playing_ = false;
    basePosition_ = 0;
  }
  return playing_;
}

double AudioSource::time() const {
  if (!isPlaying()) return 0;
  const double position = played();
  // clip_ is set here: play() refuses to start without one and setClip() stops before swapping.
  const double length = clip_->length();
  if (loop_) return length > 0 ? std::fmod(position, length) : 0;
  return position;
}

void AudioSource::setTime(double seconds) {
  if (!isPlaying() || std::isnan(seconds)) return;
  const double length = clip_->length();
  ++playSerial_;
  // A seek to the end or beyond finishes a non-looping clip at the next isPlaying(), while a
  // looping one wraps to 0.
  rebase(seconds < 0 ? 0 : (seconds > length ? length : seconds));
}

float AudioSource::effectiveVolume() const {
  if (mute) return 0.f;
  return volume_ * engine().audio().volumeOf(kind) * std::clamp(engine().audio().masterVolume, 0.f, 1.f);
}

void AudioSource::awake() {
  volume_ = std::isnan(volume_) ? 1.f : std::clamp(volume_, 0.f, 1.f);
  if (std::isnan(pitch_)) pitch_ = 1.f;
  if (!clip_ && !clipName.empty()) {
    clip_ = ResourceLibrary::of(engine()).clip(clipName);
    if (!clip_)
      engine().log().warn("{} (AudioSource): no sound named '{}' in the resource library",
                          gameObject().path(), clipName);
  }
}

void AudioSource::onEnable() {
  AudioMixer::of(engine()).sources.join(*this, member_);
  if (playOnAwake) play();
}

void AudioSource::onDisable() {
  stop();
  member_.leave();
}

}  // namespace boleia
