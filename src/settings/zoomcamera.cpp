/*
 * Copies the slider's value into the chase camera on each update, so a follow distance set
 * elsewhere does not last; both references must resolve.
 */
#include "settings/zoomcamera.hpp"

#include "packages/vehicle/ChaseCamera.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/ui/Slider.hpp"

namespace boleia {

void zoomcamera::update() {
  ChaseCamera* c = camera.get();
  const Slider* s = zoom.get();
  if (c && s) c->followDistance = s->value();
}

BOLEIA_COMPONENT(zoomcamera) {
  t.field("camera", &zoomcamera::camera);
  t.field("zoom", &zoomcamera::zoom);
}

}  // namespace boleia
