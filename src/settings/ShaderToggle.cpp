/*
 * Finds the material in awake(), gives it the stored choice in start() and flips it in
 * TogglePostProcessing(). While the game runs, the material's property is the live state and the
 * store only receives copies. Without a material, both later steps do nothing.
 */
#include "settings/ShaderToggle.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/render/Material.hpp"
#include "platform/resources/ResourceLibrary.hpp"

namespace boleia {

void ShaderToggle::awake() {
  material_ = ResourceLibrary::of(engine()).material(postProcessingMaterial);
}

void ShaderToggle::start() {
  if (!material_) return;
  // A stored value other than 1 counts as off, so the property receives only 0 or 1.
  material_->setInt(kProperty, engine().prefs().getInt(kKey, 1) == 1 ? 1 : 0);
}

void ShaderToggle::TogglePostProcessing() {
  if (!material_) return;
  // The current state is read from the material, not from the store; a value other than 1 switches
  // to on.
  const std::int32_t next = material_->getInt(kProperty, 0) == 1 ? 0 : 1;
  material_->setInt(kProperty, next);
  engine().prefs().setInt(kKey, next);
}

BOLEIA_COMPONENT(ShaderToggle) {
  t.field("postProcessingMaterial", &ShaderToggle::postProcessingMaterial);
  t.op("TogglePostProcessing", &ShaderToggle::TogglePostProcessing);
  t.check([](const ShaderToggle& c, ComponentCheck& k) {
    if (!c.postProcessingMaterial.empty() &&
        !ResourceLibrary::of(k.engine()).material(c.postProcessingMaterial))
      k.error("postProcessingMaterial",
              "no material named '" + c.postProcessingMaterial + "' in the resource library");
  });
}

}  // namespace boleia
