#pragma once
// The truck's engine heard: every frame the engine voice on this object
// (EngineVoiceSource) takes the truck's rpm, its throttle as the load and
// whether the engine runs, so the sound follows the gearbox and the
// ignition (the voice plays the starter and the run-down itself). The
// truck is the `vehicle` field, or the VehicleController above this object.

#include "platform/core/Component.hpp"

namespace boleia {

class EngineVoiceSource;
class VehicleController;

class EngineSound : public Component {
 public:
  ComponentRef<VehicleController> vehicle;

  void awake() override;
  void update() override;

 private:
  ComponentRef<EngineVoiceSource> voice_;
};

}  // namespace boleia
