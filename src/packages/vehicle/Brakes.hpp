#pragma once
// Service brakes and the handbrake. The service brake gives each wheel a
// torque in proportion to the weight it carries (the controller passes the
// wheel's present load), so that full pedal decelerates the truck at
// `maxDeceleration` without locking one axle first. The handbrake holds the wheels it acts on with
// `handbrakeTorque`.

namespace boleia::vehicle {

struct BrakeParams {
  float maxDeceleration = 5.f;      // m/s² at full pedal: about 50 m from 80 km/h
  float handbrakeTorque = 30000.f;  // N·m per wheel
};

struct Brakes {
  // `carriedMass`: the mass this wheel carries, kg.
  static float serviceTorque(const BrakeParams& s, float pedal, float carriedMass, float radius) {
    if (pedal <= 0.f) return 0.f;
    if (pedal > 1.f) pedal = 1.f;
    return pedal * s.maxDeceleration * carriedMass * radius;
  }
};

}  // namespace boleia::vehicle
