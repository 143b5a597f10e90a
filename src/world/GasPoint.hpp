#pragma once
// A fuel pump stop: a truck ("Player" collider) whose "Center" child comes
// within 1.0 of the pump marker is held still for a second and handed to
// the scene's fuel interface. The stop re-arms when a "Truck" collider
// leaves its zone.

#include "platform/core/Component.hpp"
#include "platform/core/Sequence.hpp"

namespace boleia {

class GasPoint : public Component {
 public:
  float preco = 0.f;
  float reffilSpeed = 0.f;
  bool stayInSp = false;

  void onZoneStay(Collider& other) override;
  void onZoneExit(Collider& other) override;

 private:
  Sequence Stop();
};

}  // namespace boleia
