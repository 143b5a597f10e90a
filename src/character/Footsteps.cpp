/*
 * Plays footsteps from a timer that runs while the mover above is grounded and moving. start()
 * resolves the sound names into clip lists and seeds the generator; update() then counts time and,
 * when a step is due, draws a volume, asks which list suits the ground and plays a random clip
 * from it. Volume and clip come from the same generator, so the order of the draws is part of what
 * a replay repeats.
 */
#include "character/Footsteps.hpp"

#include <glm/geometric.hpp>

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/physics/CharacterMover.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Surface.hpp"
#include "platform/resources/ResourceLibrary.hpp"

namespace boleia {

BOLEIA_COMPONENT(Footsteps) {
  t.field("footstep_sound", &Footsteps::footstep_sound);
  t.field("footstep_clip", &Footsteps::footstep_clip);
  t.field("grass_clip", &Footsteps::grass_clip);
  t.field("mud_clip", &Footsteps::mud_clip);
  t.field("surface", &Footsteps::surface);
  t.field("characterControl", &Footsteps::characterControl);
  t.field("Volum_min", &Footsteps::Volum_min);
  t.field("Volum_max", &Footsteps::Volum_max);
  t.field("accumulated_Distance", &Footsteps::accumulated_Distance);
  t.field("step_Distance", &Footsteps::step_Distance);
  t.field("seed", &Footsteps::seed);
  t.field("stepsPlayed", &Footsteps::stepsPlayed);
}

namespace {
// A mover's reported speed below this is standing still: the capsule's
// skin settles by fractions of a millimetre on some floors.
constexpr float kStillSpeed = 1e-3f;
}  // namespace

void Footsteps::awake() {
  footstep_sound = gameObject().getComponent<AudioSource>();
  characterControl = gameObject().getComponentInParent<CharacterMover>();
}

void Footsteps::start() {
  // Made by code in another order than a scene's: looked for again.
  if (!footstep_sound) footstep_sound = gameObject().getComponent<AudioSource>();
  if (!characterControl) characterControl = gameObject().getComponentInParent<CharacterMover>();
  // The sounds and the seed are scene values: taken once they are all set.
  rng_.seed(seed);
  load(footstep_clip, clips_);
  load(grass_clip, grassClips_);
  load(mud_clip, mudClips_);
  hits_.reserve(8);
}

// A name the library lacks is logged and left out, so a list may end up shorter or empty. An empty
// grass or mud list later falls back to the ordinary clips.
void Footsteps::load(const std::vector<std::string>& names, Clips& out) {
  const ResourceLibrary& library = ResourceLibrary::of(engine());
  out.clear();
  for (const std::string& name : names) {
    if (auto clip = library.clip(name)) {
      out.push_back(std::move(clip));
    } else {
      engine().log().warn("{} (Footsteps): no sound named '{}' in the resource library", gameObject().path(),
                          name);
    }
  }
}

// The result refers to a member list, so it holds only until load() refills that list. `surface`
// reports the ground's kind even when the ordinary clips stand in for it, and is cleared when no
// mover, world or surface is found.
const Footsteps::Clips& Footsteps::clipsUnderFoot() {
  const CharacterMover* mover = characterControl.get();
  const PhysicsWorld* world = PhysicsWorld::find(engine());
  const Surface* ground =
      mover && world ? Surface::under(*world, mover->transform().position(), 0.5f, 1.0f, hits_, mover)
                     : nullptr;
  if (!ground) {
    surface.clear();
    return clips_;
  }
  if (surface != ground->kind) surface = ground->kind;
  if (surface == "grama" && !grassClips_.empty()) return grassClips_;
  if (surface == "lama" && !mudClips_.empty()) return mudClips_;
  return clips_;
}

// The division is done in double because the generator's 32-bit range does not fit a float
// exactly.
float Footsteps::draw01() {
  // Both ends included.
  return static_cast<float>(static_cast<double>(rng_() - std::mt19937::min()) /
                            static_cast<double>(std::mt19937::max() - std::mt19937::min()));
}

void Footsteps::update() {
  CharacterMover* mover = characterControl.get();
  if (!mover || !mover->isGrounded()) return;  // in the air the count waits
  // Stopping clears the timer, so the first step after a halt comes a full interval later.
  if (glm::length(mover->velocity()) < kStillSpeed) {
    accumulated_Distance = 0.f;
    return;
  }
  accumulated_Distance += engine().time().deltaTime();
  // The comparison is strict and the excess is dropped. With an interval of 0.4 and frames of 0.15
  // s the timer reads 0.15, 0.30, 0.45, so a step falls every 0.45 s.
  if (accumulated_Distance <= step_Distance) return;
  accumulated_Distance = 0.f;
  // A draw of 0.5 with the default range gives 0.2 + 0.4 * 0.5 = 0.4. The draw and the count come
  // before the check for a source and clips, so a silent step still uses one draw and is counted.
  const float volume = Volum_min + (Volum_max - Volum_min) * draw01();
  ++stepsPlayed;
  AudioSource* source = footstep_sound.get();
  const Clips& clips = clipsUnderFoot();
  if (!source || clips.empty()) return;
  source->setVolume(volume);
  // Both bounds are inclusive, hence size() - 1; the empty check above keeps that from wrapping
  // around.
  std::uniform_int_distribution<std::size_t> pick(0, clips.size() - 1);
  source->setClip(clips[pick(rng_)]);
  source->play();
}

}  // namespace boleia
