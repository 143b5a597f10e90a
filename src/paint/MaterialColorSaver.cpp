/*
 * Ties a material's colour to the preferences. The material is resolved in awake because start
 * already needs it to put a stored colour back; saving and resetting then act on the live material
 * and on the store together.
 */
#include "paint/MaterialColorSaver.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/render/Material.hpp"

namespace boleia {

BOLEIA_COMPONENT(MaterialColorSaver) {
  // The scene's string lands in the name inside the MaterialField; the material pointer itself is
  // not a scene field.
  t.fieldAt<std::string>(
      "material", [](auto& c) -> auto& { return c.material.name; });
  t.field("prefsKey", &MaterialColorSaver::prefsKey);
  t.op("SaveMaterialColor", &MaterialColorSaver::SaveMaterialColor);
  t.op("ResetMaterialColor", &MaterialColorSaver::ResetMaterialColor);
}

void MaterialColorSaver::awake() {
  material.resolve(*this, "MaterialColorSaver");
}

// The three keys are written and deleted together, so red stands for all.
void MaterialColorSaver::start() {
  Material* m = material.get();
  const Preferences& prefs = engine().prefs();
  // With nothing stored the material keeps the colour it came with.
  if (!m || !prefs.hasKey(key("_r"))) return;
  m->setColor({prefs.getFloat(key("_r")), prefs.getFloat(key("_g")), prefs.getFloat(key("_b")), 1.f});
}

void MaterialColorSaver::SaveMaterialColor() {
  Material* m = material.get();
  if (!m) return;
  const Color cor = m->color();
  Preferences& prefs = engine().prefs();
  prefs.setFloat(key("_r"), cor.r);
  prefs.setFloat(key("_g"), cor.g);
  prefs.setFloat(key("_b"), cor.b);
  prefs.save();
}

void MaterialColorSaver::ResetMaterialColor() {
  // The keys below are deleted even when there is no material. White itself is not stored, so the
  // next start leaves the material's own colour.
  if (Material* m = material.get()) m->setColor(Color::white());
  Preferences& prefs = engine().prefs();
  prefs.deleteKey(key("_r"));
  prefs.deleteKey(key("_g"));
  prefs.deleteKey(key("_b"));
  prefs.save();
}

}  // namespace boleia
