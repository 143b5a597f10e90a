#pragma once
// The freight depot's zone: the freight start panel shows while a "Player"
// collider is inside and hides when one leaves. The finish panel is only
// hidden at start; the scene shows it.

#include "platform/core/GameObject.hpp"
#include "world/ShowingZone.hpp"

namespace boleia {

class Entregas : public ShowingZone {
 public:
  ObjectRef<> CanvasIniciarFretes;
  ObjectRef<> CanvasFinalizarFretes;

  void AtivarCanvasIniciar() { show(); }
  void DesativarCanvasIniciar() { hide(); }

  void start() override;

 private:
  const ObjectRef<>& shownObject() const override { return CanvasIniciarFretes; }
};

}  // namespace boleia
