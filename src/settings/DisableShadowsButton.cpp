/*
 * Switches a light between soft shadows and none, storing 1 or 0. start() applies a stored choice
 * and ToggleShadows() makes a new one; without a light, both return before anything is changed or
 * stored.
 */
#include "settings/DisableShadowsButton.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/render/Light.hpp"

namespace boleia {

void DisableShadowsButton::start() {
  Light* light = mainLight.get();
  Preferences& prefs = engine().prefs();
  if (!light || !prefs.hasKey(kKey)) return;
  light->shadows = prefs.getInt(kKey, 0) == 1 ? LightShadows::Soft : LightShadows::None;
}

void DisableShadowsButton::ToggleShadows() {
  Light* light = mainLight.get();
  if (!light) return;
  // Tests for soft, not for none, so a light with hard shadows counts as off: the press makes them
  // soft and stores 1.
  const bool soft = light->shadows == LightShadows::Soft;
  light->shadows = soft ? LightShadows::None : LightShadows::Soft;
  engine().prefs().setInt(kKey, soft ? 0 : 1);
}

BOLEIA_COMPONENT(DisableShadowsButton) {
  t.field("mainLight", &DisableShadowsButton::mainLight);
  t.op("ToggleShadows", &DisableShadowsButton::ToggleShadows);
}

}  // namespace boleia
