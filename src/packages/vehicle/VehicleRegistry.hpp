#pragma once
// The active player vehicle of the running game, one registry per engine
// (an engine service). The reference is weak: a truck that goes away
// leaves the registry empty.

#include "platform/core/Component.hpp"

namespace boleia {

class Engine;
class VehicleController;

class VehicleRegistry {
 public:
  static VehicleRegistry& of(Engine& engine);

  VehicleController* activePlayerVehicle() const;
  void setActivePlayerVehicle(VehicleController* vehicle);
  // Clears the entry if it is `vehicle`.
  void forget(const VehicleController* vehicle);

 private:
  ComponentRef<VehicleController> active_;
};

}  // namespace boleia
