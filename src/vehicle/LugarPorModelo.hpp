#pragma once
// Puts this object where the truck model on show wants it: at
// `posicoes[k]` (local) while model k of the CaminhaoEscolhido list shows
// (the first place before one does, or past the list's end). The mirrors
// sit so by each model's cab.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class CaminhaoEscolhido;

class LugarPorModelo : public Component {
 public:
  ComponentRef<CaminhaoEscolhido> modelos;
  std::vector<glm::vec3> posicoes;
  std::int32_t lugarAtual = -1;  // reading: the place taken

  void start() override { update(); }
  void update() override;
};

}  // namespace boleia
