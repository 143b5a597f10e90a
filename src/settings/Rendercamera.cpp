/*
 * Drives the camera's far plane, the stored view distance and the scene fog from one slider.
 * start() puts the stored value into the slider and switches the fog on; from then on update()
 * treats the slider as the source, so a far plane set elsewhere lasts only until the next update.
 * Without a slider both methods do nothing.
 */
#include "settings/Rendercamera.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Slider.hpp"

namespace boleia {

float Rendercamera::distanciaMaxCamera = 0.f;

void Rendercamera::start() {
  Slider* s = slider.get();
  if (!s) return;
  float stored = engine().prefs().getFloat(kKey, 0.f);
  // A damaged value (not a number, or infinite) counts as missing.
  if (!std::isfinite(stored)) {
    engine().log().warn("Rendercamera: the stored {} is damaged; the view distance starts from 0", kKey);
    stored = 0.f;
  }
  s->setValue(stored);
  // Read back from the slider rather than copied from `stored`, so the shared value is the one the
  // slider accepted.
  distanciaMaxCamera = s->value();
  Fog& fog = engine().render().fog;
  fog.enabled = true;
  fog.color = fogColor;
  applyFogDistances();
}

void Rendercamera::update() {
  Slider* s = slider.get();
  if (!s) return;
  // The far plane must be set before applyFogDistances(), which reads it back from the camera.
  if (Camera* c = cameras.get()) c->farClipPlane = s->value();
  distanciaMaxCamera = s->value();
  engine().prefs().setFloat(kKey, distanciaMaxCamera);
  applyFogDistances();
  const float maximum = s->maxValue();
  // The clamp keeps the density between 0 and maxFogDensity, and a maximum of 0 gives share 0
  // instead of a division by zero. With value 250, maximum 1000 and maxFogDensity 0.02, the share
  // is 0.25 and the density 0.015.
  const float share = maximum != 0.f ? std::clamp(distanciaMaxCamera / maximum, 0.f, 1.f) : 0.f;
  fogDensity = (1.f - share) * maxFogDensity;
  engine().render().fog.density = fogDensity;
}

void Rendercamera::applyFogDistances() {
  const Camera* c = cameras.get();
  const float far = c ? c->farClipPlane : distanciaMaxCamera;
  fogEndDistance = far;
  fogStartDistance = far * 1.5f;
  Fog& fog = engine().render().fog;
  fog.end = fogEndDistance;
  fog.start = fogStartDistance;
}

BOLEIA_COMPONENT(Rendercamera) {
  t.field("cameras", &Rendercamera::cameras);
  t.field("slider", &Rendercamera::slider);
  t.staticField("distanciaMaxCamera", &Rendercamera::distanciaMaxCamera);
  t.field("fogColor", &Rendercamera::fogColor);
  t.field("fogDensity", &Rendercamera::fogDensity);
  t.field("maxFogDensity", &Rendercamera::maxFogDensity);
  t.field("fogStartDistance", &Rendercamera::fogStartDistance);
  t.field("fogEndDistance", &Rendercamera::fogEndDistance);
}

}  // namespace boleia
