/*
 * Picks one of three rolling clips each frame and drives it through TruckSound::keep(). Zone
 * events keep a count that sets `mud`, while the ground's kind is read afresh in update(); mud
 * from either wins over grass, and asphalt is what remains.
 */
#include "vehicle/RollingNoise.hpp"

#include <algorithm>
#include <cmath>

#include "packages/vehicle/VehicleController.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/WheelCollider.hpp"
#include "platform/resources/ResourceLibrary.hpp"
#include "vehicle/GroundSurface.hpp"

namespace boleia {

BOLEIA_COMPONENT(RollingNoise) {
  t.field("vehicle", &RollingNoise::vehicle);
  t.field("source", &RollingNoise::source);
  t.field("played", &RollingNoise::played);
  t.field("ground", &RollingNoise::ground);
  t.field("mud", &RollingNoise::mud);
  t.field("grass", &RollingNoise::grass);
  t.field("fullSpeedKmh", &RollingNoise::fullSpeedKmh);
}

namespace {
bool isMud(const Collider& zone) {
  return zone.gameObject().name() == "Lama";
}
}  // namespace

void RollingNoise::awake() {
  TruckSound::awake();
  asphalt_ = ResourceLibrary::of(engine()).clip("rolamento");
  mud_ = ResourceLibrary::of(engine()).clip("lama");
  grass_ = ResourceLibrary::of(engine()).clip("rolamento_grama");
  // A ground set in the scene is kept; only an empty one is looked up on this object.
  if (!ground) ground = gameObject().getComponent<GroundSurface>();
}

void RollingNoise::onZoneEnter(Collider& other) {
  if (isMud(other)) mud = ++mudZones_ > 0;
}

void RollingNoise::onZoneExit(Collider& other) {
  // With two colliders inside, the first exit leaves 1 and `mud` stays true. The floor at zero
  // stops an unmatched exit from spoiling later counts.
  if (isMud(other)) mud = (mudZones_ = std::max(0, mudZones_ - 1)) > 0;
}

void RollingNoise::update() {
  const VehicleController* v = vehicle.get();
  AudioSource* s = source.get();
  if (!v || !s) return;
  const GroundSurface* under = ground.get();
  const bool inMud = mud || (under && under->kind == "lama");
  grass = !inMud && under && under->kind == "grama";
  const std::shared_ptr<AudioClip>& clip = inMud ? mud_ : (grass ? grass_ : asphalt_);
  if (clip && s->clip() != clip) s->setClip(clip);  // stops: started again below
  bool grounded = false;
  for (const WheelCollider* w : v->wheels()) grounded = grounded || (w && w->isGrounded());
  const float kmh = std::fabs(v->speedKmh);
  const float x = std::clamp(kmh / std::max(fullSpeedKmh, 1.f), 0.f, 1.f);
  // At 17.5 km/h of 70, x is 0.25: mud plays at 0.55, grass at 0.35, asphalt at 0.175. The square
  // root makes mud loud early.
  const float volume = inMud ? 0.25f + 0.6f * std::sqrt(x) : (grass ? 0.2f + 0.6f * x : 0.7f * x);
  const float pitch = inMud ? 0.8f + 0.4f * x : (grass ? 0.7f + 0.5f * x : 0.6f + 0.8f * x);
  // One wheel on the ground is enough to be heard.
  keep(grounded && kmh > 1.f, volume, pitch);
}

}  // namespace boleia
