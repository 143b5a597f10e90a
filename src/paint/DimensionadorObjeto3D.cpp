/*
 * Polls a slider every frame and writes one shared local z scale to a list of objects, so a
 * changed slider, modifier or minimum takes effect at the next update.
 */
#include "paint/DimensionadorObjeto3D.hpp"

#include <algorithm>

#include "platform/core/Reflection.hpp"
#include "platform/ui/Slider.hpp"

namespace boleia {

BOLEIA_COMPONENT(DimensionadorObjeto3D) {
  t.field("objetos3D", &DimensionadorObjeto3D::objetos3D);
  t.field("controleDeslizante", &DimensionadorObjeto3D::controleDeslizante);
  t.field("valorModificador", &DimensionadorObjeto3D::valorModificador);
  t.field("valorMinimo", &DimensionadorObjeto3D::valorMinimo);
  t.op("SetValorModificador", &DimensionadorObjeto3D::SetValorModificador);
  t.op("SetValorMinimo", &DimensionadorObjeto3D::SetValorMinimo);
}

void DimensionadorObjeto3D::update() {
  const Slider* slider = controleDeslizante.get();
  if (!slider) return;
  // The minimum applies after the multiplication: with the default fields, slider 0.05 gives 0.1
  // and slider 0.5 gives 0.5.
  const float depth = std::max(slider->value() * valorModificador, valorMinimo);
  for (const ObjectRef<>& ref : objetos3D) {
    if (GameObject* o = ref.get()) {
      glm::vec3 scale = o->transform().localScale();
      scale.z = depth;
      o->transform().setLocalScale(scale);
    }
  }
}

}  // namespace boleia
