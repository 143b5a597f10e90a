/*
 * Registers the button and tilt settings under text names, so that reflection can reach them as
 * component fields.
 */
#include "packages/vehicle/DrivingSettings.hpp"

#include "platform/core/Reflection.hpp"

namespace boleia {

BOLEIA_COMPONENT(DrivingSettings) {
  t.field("buttonSensitivity", &DrivingSettings::buttonSensitivity);
  t.field("buttonGravity", &DrivingSettings::buttonGravity);
  t.field("tiltSensitivity", &DrivingSettings::tiltSensitivity);
}

}  // namespace boleia
