/*
 * Keeps a latch that the button or the key flips, and passes it to the truck in the physics step.
 */
#include "vehicle/Handbrake.hpp"

#include "packages/vehicle/VehicleController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Input.hpp"
#include "platform/core/KeyBindings.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

BOLEIA_COMPONENT(Handbrake) {
  t.field("carController", &Handbrake::carController);
  t.field("handbrakeActive", &Handbrake::handbrakeActive);
  t.op("OnHandbrakeButtonClicked", &Handbrake::OnHandbrakeButtonClicked);
}

void Handbrake::update() {
  if (engine().input().actionDown(Action::FreioDeMao)) OnHandbrakeButtonClicked();
}

void Handbrake::fixedUpdate() {
  // Written in both states, so releasing the latch clears the input, and a value set elsewhere is
  // overwritten at the next step.
  if (VehicleController* v = carController.get()) v->handbrakeInput = handbrakeActive ? 1.f : 0.f;
}

}  // namespace boleia
