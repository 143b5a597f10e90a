#pragma once
// An open differential: the same torque to each driven wheel, and the
// carrier turns at the mean of the wheels' speeds.

#include <span>

namespace boleia::vehicle {

struct OpenDifferential {
  static float carrierSpeed(std::span<const float> wheelOmegas) {
    if (wheelOmegas.empty()) return 0.f;
    float sum = 0.f;
    for (float w : wheelOmegas) sum += w;
    return sum / static_cast<float>(wheelOmegas.size());
  }
  static float torquePerWheel(float carrierTorque, std::size_t drivenWheels) {
    return drivenWheels ? carrierTorque / static_cast<float>(drivenWheels) : 0.f;
  }
};

}  // namespace boleia::vehicle
