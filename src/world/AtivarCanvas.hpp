#pragma once
// Shows one panel while a "Player" collider is in the zone.

#include "platform/core/GameObject.hpp"
#include "world/ShowingZone.hpp"

namespace boleia {

class AtivarCanvas : public ShowingZone {
 public:
  ObjectRef<> canvasObject;

  void Ativar() { show(); }
  void Desativar() { hide(); }

 private:
  const ObjectRef<>& shownObject() const override { return canvasObject; }
};

}  // namespace boleia
