#pragma once
// Shows one scene object while a collider with the given tag is in the zone.

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class AtivarObjetosTrigger : public Component {
 public:
  ObjectRef<> objetoAtivado;
  std::string tagDoAtivador = "Player";

  void Ativar();
  void Desativar();

  void start() override;
  void onZoneEnter(Collider& other) override;
  void onZoneExit(Collider& other) override;
};

}  // namespace boleia
