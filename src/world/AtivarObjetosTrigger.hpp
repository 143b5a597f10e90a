#pragma once
// Shows one scene object while a collider with the given tag is in the zone.

#include <string>

#include "platform/core/GameObject.hpp"
#include "world/ShowingZone.hpp"

namespace boleia {

class AtivarObjetosTrigger : public ShowingZone {
 public:
  ObjectRef<> objetoAtivado;
  std::string tagDoAtivador = "Player";

  void Ativar() { show(); }
  void Desativar() { hide(); }

 private:
  std::string_view activatorTag() const override { return tagDoAtivador; }
  const ObjectRef<>& shownObject() const override { return objetoAtivado; }
};

}  // namespace boleia
