/*
 * Keeps enabled lights joined to the RenderWorld and puts their scene values in order. The two
 * enums are filled from scene numbers, so awake() logs and replaces a value that names no
 * enumerator.
 */
#include "platform/render/Light.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/render/RenderWorld.hpp"

namespace boleia {

BOLEIA_COMPONENT(Light) {
  t.field("type", &Light::type);
  t.field("color", &Light::color);
  t.field("intensity", &Light::intensity);
  t.field("range", &Light::range);
  t.field("spotAngle", &Light::spotAngle);
  t.field("shadows", &Light::shadows);
  t.field("shadowStrength", &Light::shadowStrength);
}

void Light::onEnable() {
  RenderWorld::of(engine()).lights.join(*this, member_);
}

void Light::onDisable() {
  member_.leave();
}

void Light::awake() {
  // Both ends are tested because the enum's int32 base can hold other numbers: -1 and 3 become
  // None, while 2 stays Soft.
  if (shadows < LightShadows::None || shadows > LightShadows::Soft) {
    engine().log().warn("{} (Light): shadow type {} is not 0, 1 or 2; using none", gameObject().path(),
                        static_cast<int>(shadows));
    shadows = LightShadows::None;
  }
  if (type < LightType::Directional || type > LightType::Spot) {
    engine().log().warn("{} (Light): light type {} is not 0, 1 or 2; using directional", gameObject().path(),
                        static_cast<int>(type));
    type = LightType::Directional;
  }
}

}  // namespace boleia
