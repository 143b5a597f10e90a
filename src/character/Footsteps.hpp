#pragma once
// Footstep sounds of the character above it: while its mover stands on
// the ground and moves, one step every `step_Distance` seconds (a rhythm in
// time, whatever the pace), a random clip of `footstep_clip` at a random
// volume in `Volum_min`..`Volum_max`. Standing still starts the count over;
// in the air it waits. The draws come from the component's own generator,
// seeded by `seed`, so a replay hears the same steps. Each step sounds like
// the ground under the feet (the `Surface` there): `grass_clip` on grass,
// `mud_clip` in mud, `footstep_clip` on anything else (asphalt, concrete).

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/physics/PhysicsTypes.hpp"

namespace boleia {

class AudioClip;
class AudioSource;
class CharacterMover;

class Footsteps : public Component {
 public:
  ComponentRef<AudioSource> footstep_sound;
  std::vector<std::string> footstep_clip;  // sound names in the resource library
  std::vector<std::string> grass_clip;     // on "grama"; empty: footstep_clip
  std::vector<std::string> mud_clip;       // on "lama"; empty: footstep_clip
  std::string surface;                     // for the runner: the ground of the last step ("" unknown)
  ComponentRef<CharacterMover> characterControl;
  float Volum_min = 0.2f;
  float Volum_max = 0.6f;
  float accumulated_Distance = 0.f;  // seconds, despite the name
  float step_Distance = 0.4f;        // seconds, despite the name
  std::uint32_t seed = 1;
  std::int32_t stepsPlayed = 0;  // for the runner: steps since creation

  void awake() override;
  void start() override;
  void update() override;

 private:
  using Clips = std::vector<std::shared_ptr<AudioClip>>;
  float draw01();
  void load(const std::vector<std::string>& names, Clips& out);
  // The clips for the ground under the feet now.
  const Clips& clipsUnderFoot();

  Clips clips_, grassClips_, mudClips_;
  std::vector<RaycastHit> hits_;  // the ground query's, reused
  std::mt19937 rng_;
};

}  // namespace boleia
