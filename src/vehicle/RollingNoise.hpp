#pragma once
// The tyres rolling: a road roar whose loudness and pitch follow the
// truck's speed, on asphalt ("rolamento") or, inside a mud zone (a zone
// object named "Lama"), the slosh of mud ("lama"). It sits on the truck's
// body, which hears the zones; `source` is the audio source it plays
// through.

#include <memory>

#include "vehicle/TruckSound.hpp"

namespace boleia {

class AudioClip;

class RollingNoise : public TruckSound {
 public:
  bool mud = false;           // reading (settable): in mud
  float fullSpeedKmh = 70.f;  // loudest from this speed on

  void awake() override;
  void update() override;
  void onZoneEnter(Collider& other) override;
  void onZoneExit(Collider& other) override;

 private:
  std::shared_ptr<AudioClip> asphalt_, mud_;
  int mudZones_ = 0;  // a body's colliders each enter the zone
};

}  // namespace boleia
