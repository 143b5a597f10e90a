#pragma once
// Plays a clip. There may be no sound device (headless runs): the source
// keeps its playback state and position all the same, from the engine's
// unscaled time, so a sound runs on while game time is paused or slowed, as
// sounds do. Pitch is the playback speed: at pitch 2 a one-second clip ends
// after half a second; at pitch 0 (or below) the position stands still. A
// non-looping clip stops by itself once its length has played; nothing is
// done per frame for that: the state is worked out when it is asked for.
//
// Deactivating the object or disabling the source stops it; a source that
// plays on awake starts whenever it is enabled.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/EngineSettings.hpp"
#include "platform/core/World.hpp"

namespace boleia {

class AudioClip;

class AudioSource : public Component {
 public:
  bool playOnAwake = false;
  bool mute = false;
  // Scene field "clip": a name looked up at creation when no clip is set.
  std::string clipName;
  // 0: heard the same everywhere (interface sounds); 1: fully placed in the
  // world, quieter with distance (min / distance, held at maxDistance) and
  // panned by the listener's side.
  float spatialBlend = 0.f;
  float minDistance = 2.f;
  float maxDistance = 200.f;
  // Whose volume of the player's settings it follows (Effects = 0,
  // Engine = 1, Ambience = 2, Interface = 3).
  SoundKind kind = SoundKind::Effects;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A different clip stops the playback.
  void setClip(std::shared_ptr<AudioClip> clip);

  float volume() const { return volume_; }
  // Clamped to 0..1; NaN is ignored.
  void setVolume(float volume);
  float pitch() const { return pitch_; }
  void setPitch(float pitch);
  bool loop() const { return loop_; }
  // Turning looping off lets the current round play to its end.
  void setLoop(bool loop);

  // From the start of the clip (again, when it is playing). Nothing without
  // a clip.
  void play();
  void stop();
  bool isPlaying() const;
  // Playback position in the clip, seconds; 0 when stopped.
  double time() const;
  void setTime(double seconds);

  // The volume the mixer plays at: volume × its kind's volume × the
  // engine's master volume, 0 when muted.
  float effectiveVolume() const;

  void awake() override;
  // In the mixer while enabled on an active object.
  void onEnable() override;
  void onDisable() override;
  const WorldMember<AudioSource>& mixerMember() const { return member_; }
  // Changes whenever playback starts over or jumps (play, setTime): the
  // mixer restarts its voice then.
  std::uint32_t playSerial() const { return playSerial_; }

 private:
  friend struct AudioSourceFields;
  double now() const;
  // Seconds of the clip played since the start, loops not folded.
  double played() const;
  void rebase(double position);

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.f;
  float pitch_ = 1.f;
  bool loop_ = false;
  std::uint32_t playSerial_ = 0;
  mutable bool playing_ = false;
  mutable double basePosition_ = 0;  // position at baseTime_
  double baseTime_ = 0;              // engine unscaled time
  WorldMember<AudioSource> member_;
};

}  // namespace boleia
