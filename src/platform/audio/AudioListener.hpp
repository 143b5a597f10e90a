#pragma once
// Where sounds are heard from: the first enabled listener (usually on the
// camera). Without one, every source plays at full volume, centred. A
// listener `inside` (the cabin camera sets it) hears the world muffled, as
// through a closed cab.

#include "platform/core/Component.hpp"
#include "platform/core/World.hpp"

namespace boleia {

class AudioListener : public Component {
 public:
  bool inside = false;

  void onEnable() override;
  void onDisable() override;

 private:
  WorldMember<AudioListener> member_;
};

}  // namespace boleia
