#pragma once
// Keeps one panel shown exactly while the player is in the zone: the flag
// follows the zone, the panel follows the flag every frame.

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class OffCanvas : public Component {
 public:
  bool ToDentro = false;
  ObjectRef<> Canvas1;

  void onZoneEnter(Collider& other) override;
  void onZoneExit(Collider& other) override;
  void update() override;
};

}  // namespace boleia
