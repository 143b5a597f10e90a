/*
 * Keeps one on/off flag for a list of components; start() and Toggle() both settle the flag first
 * and then push it out through apply().
 */
#include "settings/ToggleScripts.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"

namespace boleia {

void ToggleScripts::start() {
  toggleState = engine().prefs().getInt(kKey, 0) == 1;
  apply();
}

void ToggleScripts::Toggle() {
  toggleState = !toggleState;
  apply();
  engine().prefs().setInt(kKey, toggleState ? 1 : 0);
}

void ToggleScripts::apply() {
  // Components are set to the flag, not inverted one by one, so a mixed group ends up alike.
  // Entries that resolve to nothing are skipped.
  for (const ComponentRef<>& ref : scriptsToToggle)
    if (Component* c = ref.get()) c->setEnabled(toggleState);
}

BOLEIA_COMPONENT(ToggleScripts) {
  t.field("scriptsToToggle", &ToggleScripts::scriptsToToggle);
  t.field("toggleState", &ToggleScripts::toggleState);
  t.op("Toggle", &ToggleScripts::Toggle);
}

}  // namespace boleia
