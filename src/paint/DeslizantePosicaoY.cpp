/*
 * Polls a slider every frame and gives a list of objects one shared height, overwriting any other
 * vertical movement they had; without a slider they are left alone.
 */
#include "paint/DeslizantePosicaoY.hpp"

#include "platform/core/Reflection.hpp"
#include "platform/ui/Slider.hpp"

namespace boleia {

BOLEIA_COMPONENT(DeslizantePosicaoY) {
  t.field("objetos", &DeslizantePosicaoY::objetos);
  t.field("controleDeslizante", &DeslizantePosicaoY::controleDeslizante);
  t.field("valorModificador", &DeslizantePosicaoY::valorModificador);
  t.op("SetValorModificador", &DeslizantePosicaoY::SetValorModificador);
}

void DeslizantePosicaoY::update() {
  const Slider* slider = controleDeslizante.get();
  if (!slider) return;
  // The minus makes larger values lower the parts: slider 0.5 with modifier 2 gives −1.
  const float height = -(slider->value() * valorModificador);
  for (const ObjectRef<>& ref : objetos) {
    if (GameObject* o = ref.get()) {
      glm::vec3 p = o->transform().position();
      p.y = height;
      o->transform().setPosition(p);
    }
  }
}

}  // namespace boleia
