/*
 * Swaps each wheel position by hiding both of its objects and then showing one. The choice rests
 * on activeWheels, which start() makes a copy of originalWheels, so set-up has to run before the
 * first switch.
 */
#include "workshop/WheelSwitcher.hpp"

#include "platform/core/Reflection.hpp"

namespace boleia {

namespace {
void setActive(const ObjectRef<>& ref, bool active) {
  if (GameObject* o = ref.get()) o->setActive(active);
}
}  // namespace

void WheelSwitcher::start() {
  activeWheels.assign(originalWheels.begin(), originalWheels.end());
  for (const auto& wheel : originalWheels) setActive(wheel, false);
}

// A position without a replacement wheel (the scene is not meant to have
// one) keeps showing its standard wheel.
void WheelSwitcher::SwitchWheels() {
  // Hiding both sets first means the next loop only has to show one wheel per position, whatever
  // was on view.
  for (std::size_t i = 0; i < originalWheels.size(); ++i) {
    setActive(originalWheels[i], false);
    if (i < replacementWheels.size()) setActive(replacementWheels[i], false);
  }
  for (std::size_t i = 0; i < activeWheels.size(); ++i) {
    GameObject* original = i < originalWheels.size() ? originalWheels[i].get() : nullptr;
    const bool hasReplacement = i < replacementWheels.size();
    // With standard wheel A and replacement X, the entry goes from A to X. On the next call X
    // differs from A, so the entry returns to A.
    if (activeWheels[i].get() == original && hasReplacement) {
      activeWheels[i] = replacementWheels[i];
    } else {
      activeWheels[i] = original;
    }
    setActive(activeWheels[i], true);
  }
}

BOLEIA_COMPONENT(WheelSwitcher) {
  t.field("originalWheels", &WheelSwitcher::originalWheels);
  t.field("replacementWheels", &WheelSwitcher::replacementWheels);
  t.field("activeWheels", &WheelSwitcher::activeWheels);
  t.op("SwitchWheels", &WheelSwitcher::SwitchWheels);
  t.check([](const WheelSwitcher& c, ComponentCheck& k) {
    k.needEntries("replacementWheels", c.replacementWheels.size(), c.originalWheels.size(),
                  "one per standard wheel, in the same order");
  });
}

}  // namespace boleia
