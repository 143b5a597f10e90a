/*
 * Shows or hides an object at a button press and remembers the state as 1 or 0. The work sits in
 * two free functions, restore() for the start and flip() for a press, and the component supplies
 * them with its object and key.
 */
#include "settings/DisableEnableObject.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/ui/Button.hpp"

namespace boleia {

namespace remembered_switch {

void restore(Engine& engine, GameObject* object, const std::string& key) {
  Preferences& prefs = engine.prefs();
  // Without the hasKey test, the default of 0 would hide an object whose switch was never used.
  if (!object || !prefs.hasKey(key)) return;
  object->setActive(prefs.getInt(key, 0) == 1);
}

void flip(Engine& engine, GameObject* object, const std::string& key) {
  if (!object) return;
  object->setActive(!object->activeSelf());
  Preferences& prefs = engine.prefs();
  prefs.setInt(key, object->activeSelf() ? 1 : 0);
  prefs.save();
}

}  // namespace remembered_switch

void DisableEnableObject::start() {
  remembered_switch::restore(engine(), objectToToggle.get(), playerPrefsKey);
  if (Button* b = toggleButton.get()) {
    // The listener holds a reference it can test, not a bare this, so a click after the component
    // is gone does nothing.
    const ComponentRef<DisableEnableObject> self(this);
    b->onClick().addListener([self] {
      if (DisableEnableObject* s = self.get()) s->ToggleObject();
    });
  }
}

void DisableEnableObject::ToggleObject() {
  remembered_switch::flip(engine(), objectToToggle.get(), playerPrefsKey);
}

BOLEIA_COMPONENT(DisableEnableObject) {
  t.field("objectToToggle", &DisableEnableObject::objectToToggle);
  t.field("playerPrefsKey", &DisableEnableObject::playerPrefsKey);
  t.field("toggleButton", &DisableEnableObject::toggleButton);
  t.op("ToggleObject", &DisableEnableObject::ToggleObject);
}

}  // namespace boleia
