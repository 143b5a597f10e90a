#pragma once
// The tyres rolling: a road roar whose loudness and pitch follow the
// truck's speed, on asphalt ("rolamento"), the dull rumble of grass and
// earth ("rolamento_grama") where the ground under the truck is grass
// (`ground`, the GroundSurface on the body), or, inside a mud zone (a zone
// object named "Lama") or on mud, the slosh of mud ("lama"). It sits on the
// truck's body, which hears the zones; `source` is the audio source it
// plays through.

#include <memory>

#include "vehicle/TruckSound.hpp"

namespace boleia {

class AudioClip;
class GroundSurface;

class RollingNoise : public TruckSound {
 public:
  ComponentRef<GroundSurface> ground;
  bool mud = false;           // reading (settable): in a mud zone
  bool grass = false;         // reading: on grass
  float fullSpeedKmh = 70.f;  // loudest from this speed on

  void awake() override;
  void update() override;
  void onZoneEnter(Collider& other) override;
  void onZoneExit(Collider& other) override;

 private:
  std::shared_ptr<AudioClip> asphalt_, mud_, grass_;
  int mudZones_ = 0;  // a body's colliders each enter the zone
};

}  // namespace boleia
