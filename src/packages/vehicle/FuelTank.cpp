/*
 * Converts engine speed and torque into an hourly burn and takes each step's share from the tank,
 * never more than is left.
 */
#include "packages/vehicle/FuelTank.hpp"

#include <algorithm>
#include <numbers>

namespace boleia::vehicle {

float FuelTank::rate(float rpm, float torque, float idleRpm) const {
  // Negative torque, as in engine braking, counts as zero power.
  const float kW = std::max(torque, 0.f) * rpm * 2.f * std::numbers::pi_v<float> / 60.f / 1000.f;
  return idleLitresPerHour * std::max(rpm, 0.f) / std::max(idleRpm, 1.f) + kW * litresPerKWh;
}

float FuelTank::consume(float dt, float rpm, float torque, float idleRpm) {
  const float litres = std::min(rate(rpm, torque, idleRpm) * dt / 3600.f, std::max(amount, 0.f));
  amount -= litres;
  if (amount < 0.f) amount = 0.f;
  return litres;
}

}  // namespace boleia::vehicle
