#pragma once
// What the truck's sounds share: the truck they listen to (`vehicle`, or
// the VehicleController above this object) and the audio source they play
// through (`source`, or the one on this object); `played` counts the
// starts, for the runner to check.

#include "platform/core/Component.hpp"

namespace boleia {

class AudioSource;
class VehicleController;

class TruckSound : public Component {
 public:
  ComponentRef<VehicleController> vehicle;
  ComponentRef<AudioSource> source;
  int played = 0;

  void awake() override;

 protected:
  // The clip from its start, at `volume`.
  void playOnce(float volume);
  // A looping sound: on at `volume` and `pitch` while `on`, stopped when not.
  void keep(bool on, float volume, float pitch);
};

}  // namespace boleia
