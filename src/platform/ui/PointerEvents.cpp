/*
 * Runs scene-bound events for press and release, with the held flag making sure that a release is
 * sent only after a press.
 */
#include "platform/ui/PointerEvents.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

struct PointerEventsFields {
  static constexpr auto down = &PointerEvents::down_;
  static constexpr auto up = &PointerEvents::up_;
};

BOLEIA_COMPONENT(PointerEvents) {
  t.field("onPointerDown", PointerEventsFields::down);
  t.field("onPointerUp", PointerEventsFields::up);
  t.field("held", &PointerEvents::held);
}

void PointerEvents::run(const EventSlot<SceneEvent>& slot, const char* name) {
  // Keeps the event alive through the call, even if a listener replaces the one in the slot.
  const std::shared_ptr<SceneEvent> keep = slot.shared();
  try {
    keep->invoke();
  } catch (...) {
    engine().reportHookError(*this, name, std::current_exception());
  }
}

void PointerEvents::onPointerDown() {
  held = true;
  run(down_, "onPointerDown");
}

void PointerEvents::onPointerUp() {
  if (!held) return;
  // Cleared before the event runs: a listener that disables this component leads back here through
  // onDisable, and must not send a second release.
  held = false;
  run(up_, "onPointerUp");
}

void PointerEvents::onDisable() {
  if (held) onPointerUp();
}

}  // namespace boleia
