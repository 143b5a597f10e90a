#pragma once
// Keeps one panel shown exactly while the player is in the zone: the flag
// follows the zone, the panel follows the flag every frame.

#include "platform/core/GameObject.hpp"
#include "world/TriggerZone.hpp"

namespace boleia {

class OffCanvas : public TriggerZone {
 public:
  bool ToDentro = false;
  ObjectRef<> Canvas1;

  void update() override;

 private:
  void entered() override { ToDentro = true; }
  void left() override { ToDentro = false; }
};

}  // namespace boleia
