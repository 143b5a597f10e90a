#pragma once
// The driving scene carries every truck model under the one truck that
// drives; this shows the model the player chose in the garage
// (`DataGame.SelectionIndexCar`) and hides the others.

#include <cstdint>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class CaminhaoEscolhido : public Component {
 public:
  std::vector<ObjectRef<>> modelos;
  std::int32_t modeloAtual = -1;  // the model shown, -1 before the first frame

  void start() override;
  // Shows model `indice` (clamped to the list) and hides the rest.
  void Mostrar(std::int32_t indice);
};

}  // namespace boleia
