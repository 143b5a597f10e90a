#pragma once
// Shows one panel while a "Player" collider is in the zone.

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class AtivarCanvas : public Component {
 public:
  ObjectRef<> canvasObject;

  void Ativar();
  void Desativar();

  void start() override;
  void onZoneEnter(Collider& other) override;
  void onZoneExit(Collider& other) override;
};

}  // namespace boleia
