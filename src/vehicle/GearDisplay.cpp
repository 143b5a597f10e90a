/*
 * Formats the truck's gear, engine speed and retarder stage into three optional labels, each
 * handled on its own, so an unset one does not stop the others.
 */
#include "vehicle/GearDisplay.hpp"

#include <cmath>
#include <cstdio>

#include "packages/vehicle/VehicleController.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/ui/Label.hpp"

namespace boleia {

BOLEIA_COMPONENT(GearDisplay) {
  t.field("vehicle", &GearDisplay::vehicle);
  t.field("gearLabel", &GearDisplay::gearLabel);
  t.field("rpmLabel", &GearDisplay::rpmLabel);
  t.field("retarderLabel", &GearDisplay::retarderLabel);
}

void GearDisplay::update() {
  const VehicleController* v = vehicle.get();
  if (!v) return;
  char text[32];
  if (TextLabel* l = gearLabel.get()) {
    if (v->gear > 0)
      std::snprintf(text, sizeof text, "%c %d", v->manualGearbox ? 'M' : 'A', v->gear);
    else
      std::snprintf(text, sizeof text, "%s", v->gear < 0 ? "R" : "N");
    l->setText(text);
  }
  if (TextLabel* l = rpmLabel.get()) {
    // Rounds to steps of 50, which keeps the text steady under small changes: 1234 / 50 rounds to
    // 25, giving 1250 and "1.250 RPM". The %03d below keeps inner zeros, so 2050 reads "2.050".
    const int rpm = static_cast<int>(std::lround(v->engineRpm / 50.f)) * 50;
    if (rpm >= 1000)
      std::snprintf(text, sizeof text, "%d.%03d RPM", rpm / 1000, rpm % 1000);
    else
      std::snprintf(text, sizeof text, "%d RPM", rpm);
    l->setText(text);
  }
  if (TextLabel* l = retarderLabel.get()) {
    const bool lit = v->retarderStage > 0;
    if (lit) {
      std::snprintf(text, sizeof text, "RETARDADOR %d", v->retarderStage);
      l->setText(text);
    }
    // The label's whole object is hidden at stage 0; its old text stays until a stage is on again.
    if (l->gameObject().activeSelf() != lit) l->gameObject().setActive(lit);
  }
}

}  // namespace boleia
