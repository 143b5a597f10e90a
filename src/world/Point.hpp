#pragma once
// A zone that fires scene events some seconds of game time after a collider
// enters or leaves it. The tag is tested when the wait ends (not at entry);
// nothing fires for a collider that no longer exists by then. Every enter
// and exit waits on its own.

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Event.hpp"

namespace boleia {

class Point : public Component {
 public:
  std::string Tag;
  SceneEvent triggerEnter;
  SceneEvent triggerExit;
  float delayEnter = 0.f;
  float delayExit = 0.f;

  void onZoneEnter(Collider& other) override;
  void onZoneExit(Collider& other) override;

 private:
  Sequence fireLater(ComponentRef<Collider> who, float delay, bool enter);
};

}  // namespace boleia
