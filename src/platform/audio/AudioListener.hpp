#pragma once
// Where sounds are heard from: the first enabled listener (usually on the
// camera). Without one, every source plays at full volume, centred.

#include "platform/core/Component.hpp"
#include "platform/core/World.hpp"

namespace boleia {

class AudioListener : public Component {
 public:
  void onEnable() override;
  void onDisable() override;

 private:
  WorldMember<AudioListener> member_;
};

}  // namespace boleia
