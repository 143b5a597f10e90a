/*
 * Mirrors the handbrake latch and the engine's state onto objects of the dashboard, reading the
 * truck and writing nothing back to it. A reference left unset skips its part, so that lamp keeps
 * its last state.
 */
#include "vehicle/DashboardLamps.hpp"

#include "packages/vehicle/VehicleController.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/ui/Button.hpp"
#include "vehicle/Handbrake.hpp"

namespace boleia {

BOLEIA_COMPONENT(DashboardLamps) {
  t.field("handbrake", &DashboardLamps::handbrake);
  t.field("vehicle", &DashboardLamps::vehicle);
  t.field("handbrakeLamp", &DashboardLamps::handbrakeLamp);
  t.field("handbrakeButton", &DashboardLamps::handbrakeButton);
  t.field("engineOffLamp", &DashboardLamps::engineOffLamp);
}

namespace {
void show(GameObject* lamp, bool lit) {
  // Compared first, so setActive runs on a change and not every frame.
  if (lamp && lamp->activeSelf() != lit) lamp->setActive(lit);
}
}  // namespace

void DashboardLamps::update() {
  if (const Handbrake* h = handbrake.get()) {
    show(handbrakeLamp.get(), h->handbrakeActive);
    if (Button* b = handbrakeButton.get()) b->latched = h->handbrakeActive;
  }
  if (const VehicleController* v = vehicle.get()) show(engineOffLamp.get(), !v->engineRunning);
}

}  // namespace boleia
