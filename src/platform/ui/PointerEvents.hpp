#pragma once
// Scene-bound events for a finger going down and coming up on a widget's
// object, for controls that act while held (the on-screen pedals and
// steering), where a button's click comes too late:
//
//   {"type": "PointerEvents", "fields": {
//      "onPointerDown": [{"target": "Caminhao", "component": "VehicleController", "op": "acceleratorDown"}],
//      "onPointerUp":   [{"target": "Caminhao", "component": "VehicleController", "op": "acceleratorUp"}]}}
//
// Each finger's press and release reach the object it went down on, so two
// controls can be held at once.

#include "platform/core/Component.hpp"
#include "platform/core/Event.hpp"
#include "platform/ui/Widget.hpp"

namespace boleia {

class PointerEvents : public Component, public PointerHandler {
 public:
  SceneEvent& pointerDownEvent() { return down_.get(); }
  SceneEvent& pointerUpEvent() { return up_.get(); }

  // Down and not yet up: what the dump shows while a control is held.
  bool held = false;

  void onPointerDown() override;
  void onPointerUp() override;
  // A control switched off while held lets go, so a pedal never sticks
  // down when its panel is hidden.
  void onDisable() override;

 private:
  friend struct PointerEventsFields;
  void run(const EventSlot<SceneEvent>& slot, const char* name);

  EventSlot<SceneEvent> down_;
  EventSlot<SceneEvent> up_;
};

}  // namespace boleia
