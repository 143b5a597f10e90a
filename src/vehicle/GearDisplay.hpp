#pragma once
// The gearbox on the dashboard, every frame: the gear with the box's mode
// ("A 7" automatic, "M 7" manual, "N" neutral, "R" reverse), the engine's
// speed in rpm (to the nearest 50, "1.250 RPM"), and the retarder's lamp
// with its stage ("RETARDADOR 2"), lit while a stage is on.

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class TextLabel;
class VehicleController;

class GearDisplay : public Component {
 public:
  ComponentRef<VehicleController> vehicle;
  ComponentRef<TextLabel> gearLabel;
  ComponentRef<TextLabel> rpmLabel;
  ComponentRef<TextLabel> retarderLabel;

  void update() override;
};

}  // namespace boleia
