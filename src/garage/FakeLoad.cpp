/*
 * IniciarLoad runs a sequence that activates the canvas, waits and deactivates it again; no real
 * loading is tied to the wait.
 */
#include "garage/FakeLoad.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

void FakeLoad::IniciarLoad() {
  startSequence(mostrar(3.f));
}

Sequence FakeLoad::mostrar(float seconds) {
  if (CanvasLoad) CanvasLoad->setActive(true);
  co_await wait::seconds(seconds);
  if (CanvasLoad) CanvasLoad->setActive(false);
}

BOLEIA_COMPONENT(FakeLoad) {
  t.field("CanvasLoad", &FakeLoad::CanvasLoad);
  t.op("IniciarLoad", &FakeLoad::IniciarLoad);
}

}  // namespace boleia
