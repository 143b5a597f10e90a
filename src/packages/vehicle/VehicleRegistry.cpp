/*
 * Finds or creates the engine's registry and keeps one weak reference in it, which the latest
 * enabled player truck overwrites.
 */
#include "packages/vehicle/VehicleRegistry.hpp"

#include <memory>

#include "packages/vehicle/VehicleController.hpp"
#include "platform/core/Engine.hpp"

namespace boleia {

VehicleRegistry& VehicleRegistry::of(Engine& engine) {
  if (auto* r = engine.services().get<VehicleRegistry>()) return *r;
  return engine.services().provide(std::make_shared<VehicleRegistry>());
}

VehicleController* VehicleRegistry::activePlayerVehicle() const {
  return active_.get();
}
void VehicleRegistry::setActivePlayerVehicle(VehicleController* vehicle) {
  active_ = vehicle;
}
void VehicleRegistry::forget(const VehicleController* vehicle) {
  // A truck disabled after another took its place must not clear the newer entry.
  if (active_.get() == vehicle) active_.reset();
}

}  // namespace boleia
