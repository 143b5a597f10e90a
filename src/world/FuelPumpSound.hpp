#pragma once
// The fuel pump heard while it fills the truck: the audio source on this
// object loops its clip while the `station`'s paid fill runs.

#include "platform/core/Component.hpp"

namespace boleia {

class Abastecer;
class AudioSource;

class FuelPumpSound : public Component {
 public:
  ComponentRef<Abastecer> station;
  float volume = 0.6f;
  bool running = false;  // reading: the pump is heard

  void awake() override;
  void update() override;

 private:
  ComponentRef<AudioSource> source_;
};

}  // namespace boleia
