/*
 * Runs a list of remembered switches, handing each entry's object and key to the shared restore()
 * and flip() functions. start() restores every entry and connects its button, if it has one, to a
 * listener that leads to ToggleObject().
 */
#include "settings/DisableEnableObjects.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/ui/Button.hpp"
#include "settings/DisableEnableObject.hpp"

namespace boleia {

void DisableEnableObjects::ObjectToggleInfo::describe(RecordBuilder<ObjectToggleInfo>& r) {
  r.field("objectToToggle", &ObjectToggleInfo::objectToToggle)
      .field("playerPrefsKey", &ObjectToggleInfo::playerPrefsKey)
      .field("toggleButton", &ObjectToggleInfo::toggleButton);
}

void DisableEnableObjects::start() {
  const ComponentRef<DisableEnableObjects> self(this);
  for (std::size_t i = 0; i < objectToggleInfos.size(); ++i) {
    ObjectToggleInfo& info = objectToggleInfos[i];
    remembered_switch::restore(engine(), info.objectToToggle.get(), info.playerPrefsKey);
    if (Button* b = info.toggleButton.get())
      // Each listener finds its own pair again by its place in the list.
      b->onClick().addListener([self, i] {
        // Looking the entry up by index avoids a pointer that would dangle if the vector
        // reallocated. The entries must keep their order after start(): the third button flips
        // whatever is at index 2, and at() throws if the list has become shorter.
        if (DisableEnableObjects* s = self.get()) s->ToggleObject(s->objectToggleInfos.at(i));
      });
  }
}

void DisableEnableObjects::ToggleObject(ObjectToggleInfo& info) {
  remembered_switch::flip(engine(), info.objectToToggle.get(), info.playerPrefsKey);
}

BOLEIA_COMPONENT(DisableEnableObjects) {
  t.field("objectToggleInfos", &DisableEnableObjects::objectToggleInfos);
}

}  // namespace boleia
