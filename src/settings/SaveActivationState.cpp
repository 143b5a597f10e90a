/*
 * Carries the object's active flag from one run to the next through the preferences store.
 */
#include "settings/SaveActivationState.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"

namespace boleia {

void SaveActivationState::start() {
  // A missing key reads as 1, so the object starts shown; a stored value other than 1 hides it.
  gameObject().setActive(engine().prefs().getInt(saveKey, 1) == 1);
}

void SaveActivationState::onQuit() {
  Preferences& prefs = engine().prefs();
  prefs.setInt(saveKey, gameObject().activeSelf() ? 1 : 0);
  prefs.save();
}

BOLEIA_COMPONENT(SaveActivationState) {
  t.field("saveKey", &SaveActivationState::saveKey);
}

}  // namespace boleia
