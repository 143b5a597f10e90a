/*
 * Copies a scene object's look settings into the engine's shared render settings, after reflection
 * has exposed them as named fields. The copy goes one way and happens only in apply(), so a field
 * changed later has no effect until apply() runs again. With several such components, the last one
 * applied wins.
 */
#include "platform/render/RenderEnvironment.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/resources/ResourceLibrary.hpp"

namespace boleia {

BOLEIA_COMPONENT(RenderEnvironment) {
  t.field("fogEnabled", &RenderEnvironment::fogEnabled);
  t.field("fogMode", &RenderEnvironment::fogMode);
  t.field("fogColor", &RenderEnvironment::fogColor);
  t.field("fogStart", &RenderEnvironment::fogStart);
  t.field("fogEnd", &RenderEnvironment::fogEnd);
  t.field("fogDensity", &RenderEnvironment::fogDensity);
  t.field("ambientLight", &RenderEnvironment::ambientLight);
  t.field("skyEnabled", &RenderEnvironment::skyEnabled);
  t.field("postProcessingMaterial", &RenderEnvironment::postProcessingMaterial);
  t.op("apply", &RenderEnvironment::apply);
}

void RenderEnvironment::apply() {
  Fog& fog = engine().render().fog;
  fog.enabled = fogEnabled;
  // A mode outside the range becomes Linear in the engine's copy; the component's own field keeps
  // its value.
  fog.mode = fogMode < FogMode::Linear || fogMode > FogMode::ExponentialSquared ? FogMode::Linear : fogMode;
  fog.color = fogColor;
  fog.start = fogStart;
  fog.end = fogEnd;
  fog.density = fogDensity;
  engine().render().ambientLight = ambientLight;
  engine().render().sky = skyEnabled;
  // A name the library doesn't know gives null, just like an empty one.
  engine().render().postProcessingMaterial =
      postProcessingMaterial.empty() ? nullptr
                                     : ResourceLibrary::of(engine()).material(postProcessingMaterial);
}

}  // namespace boleia
