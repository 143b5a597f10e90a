/*
 * Runs a one-shot sequence from start() that waits delayTime seconds and then activates the canvas
 * object; with no canvas set, the wait ends without effect.
 */
#include "garage/DelayActivation.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

void DelayActivation::start() {
  startSequence(ActivateObjectWithDelay());
}

Sequence DelayActivation::ActivateObjectWithDelay() {
  co_await wait::seconds(delayTime);
  if (canvas) canvas->setActive(true);
}

BOLEIA_COMPONENT(DelayActivation) {
  t.field("delayTime", &DelayActivation::delayTime);
  t.field("canvas", &DelayActivation::canvas);
}

}  // namespace boleia
