#pragma once
// When a truck's tank counts as full: the pumps stop filling 0.2 litres short
// of the brim, so a tank that close is full everywhere (the station sells it
// nothing more).

#include "packages/vehicle/VehicleController.hpp"

namespace boleia {

inline constexpr float kTankFullMargin = 0.2f;

inline bool tankFull(const VehicleController& v) {
  return v.fuel >= v.fuelCapacity - kTankFullMargin;
}

}  // namespace boleia
