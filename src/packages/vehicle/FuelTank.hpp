#pragma once
// The diesel tank: litres in it and its capacity; a running engine burns
// fuel at an idle rate that grows with rpm plus a share per kilowatt it
// delivers.

namespace boleia::vehicle {

class FuelTank {
 public:
  float amount = 400.f;    // litres
  float capacity = 400.f;  // litres
  float idleLitresPerHour = 2.2f;
  float litresPerKWh = 0.235f;

  bool empty() const { return amount <= 0.f; }
  // Litres per hour at `rpm` and `torque` (N·m at the flywheel).
  float rate(float rpm, float torque, float idleRpm) const;
  // Burns one step's fuel; returns the litres taken.
  float consume(float dt, float rpm, float torque, float idleRpm);
};

}  // namespace boleia::vehicle
