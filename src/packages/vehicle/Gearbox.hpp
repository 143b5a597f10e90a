#pragma once
// The automated gearbox: twelve forward ratios, one reverse and neutral.
// A shift takes `shiftTime` with the drive open; shifts start at least
// `minShiftInterval` apart and a shift never goes the other way within
// `noReversalTime` of the last one (no hunting). Upshifts may skip ratios:
// the box picks the highest ratio that keeps the engine above `upshiftTargetRpm`.

#include <array>

namespace boleia::vehicle {

struct GearboxParams {
  std::array<float, 12> ratios{14.93f, 11.64f, 9.02f, 7.04f, 5.64f, 4.40f,
                               3.39f,  2.64f,  2.05f, 1.60f, 1.28f, 1.00f};
  float reverseRatio = 13.80f;
  float finalDrive = 2.64f;
  float efficiency = 0.94f;
  float shiftTime = 1.f;
  float minShiftInterval = 2.f;
  float noReversalTime = 6.f;
  int startGear = 3;          // gear taken from rest, forward
  float upshiftRpm = 1700.f;  // at full throttle; lower at part throttle
  float upshiftRpmLight = 1250.f;
  float upshiftTargetRpm = 1000.f;
  float downshiftRpm = 900.f;
};

class Gearbox {
 public:
  explicit Gearbox(const GearboxParams& p = {}) : params_(p) {}

  const GearboxParams& params() const { return params_; }
  // -1 reverse, 0 neutral, 1..12 forward.
  int gear() const { return gear_; }
  bool shifting() const { return shiftLeft_ > 0; }
  // Overall ratio engine : wheel of the engaged gear (0 in neutral or while shifting).
  float ratio() const;
  float ratioOf(int gear) const;
  // Shifts so far (a skip counts once).
  int shiftCount() const { return shifts_; }

  // Once per step. `direction`: +1 drive, -1 reverse, 0 neutral asked by
  // the driver; `wheelOmega`: driven wheels' mean spin, rad/s; `throttle` 0..1.
  void update(float dt, int direction, float wheelOmega, float throttle, float speed);

 private:
  void shiftTo(int gear);
  GearboxParams params_;
  int gear_ = 0;
  int pending_ = 0;
  float shiftLeft_ = 0.f;
  float sinceShift_ = 1e6f;
  int lastDirection_ = 0;  // +1 last shift up, -1 down
  int shifts_ = 0;
};

}  // namespace boleia::vehicle
