#pragma once
// Raises and lowers parts from a slider: every frame each object's world
// height becomes −(slider value × valorModificador), an absolute height, not
// an offset; its horizontal position stays.

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class Slider;

class DeslizantePosicaoY : public Component {
 public:
  std::vector<ObjectRef<>> objetos;
  ComponentRef<Slider> controleDeslizante;
  float valorModificador = 1.f;

  void update() override;

  void SetValorModificador(float novoValorModificador) { valorModificador = novoValorModificador; }
};

}  // namespace boleia
