#pragma once
// The dashboard's lamps, every frame: the handbrake lamp lights and the
// handbrake button stays pushed in while the handbrake is latched; the
// engine lamp lights while the engine is stopped (the start control
// starts it).

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class Button;
class Handbrake;
class VehicleController;

class DashboardLamps : public Component {
 public:
  ComponentRef<Handbrake> handbrake;
  ComponentRef<VehicleController> vehicle;
  ObjectRef<> handbrakeLamp;
  ComponentRef<Button> handbrakeButton;
  ObjectRef<> engineOffLamp;

  void update() override;
};

}  // namespace boleia
