#pragma once
// The freight depot's zone: the freight start panel shows while a "Player"
// collider is inside and hides when one leaves.

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class Entregas : public Component {
 public:
  ObjectRef<> CanvasIniciarFretes;
  ObjectRef<> CanvasFinalizarFretes;

  void AtivarCanvasIniciar();
  void DesativarCanvasIniciar();

  void start() override;
  void onZoneEnter(Collider& other) override;
  void onZoneExit(Collider& other) override;
};

}  // namespace boleia
