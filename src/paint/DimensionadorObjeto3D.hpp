#pragma once
// Stretches parts along their length from a slider: every frame each
// object's local depth scale becomes max(slider value × valorModificador,
// valorMinimo); its other two axes stay.

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class Slider;

class DimensionadorObjeto3D : public Component {
 public:
  std::vector<ObjectRef<>> objetos3D;
  ComponentRef<Slider> controleDeslizante;
  float valorModificador = 1.f;
  float valorMinimo = 0.1f;

  void update() override;

  void SetValorModificador(float novoValorModificador) { valorModificador = novoValorModificador; }
  void SetValorMinimo(float novoValorMinimo) { valorMinimo = novoValorMinimo; }
};

}  // namespace boleia
