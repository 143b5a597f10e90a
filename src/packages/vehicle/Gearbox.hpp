#pragma once
// The automated gearbox: twelve forward ratios, one reverse and neutral.
//
// Shifts follow a schedule on engine speed between a downshift and an
// upshift line, both rising with the throttle. A shift ramps the drive
// torque out, passes through neutral while the engine matches the new
// gear's speed, and ramps the torque back in: `shiftTime()` in all, with
// the drive reduced throughout. No shift goes back the other way within
// `holdTime` of the last one unless the engine leaves its band (below
// `bandLowRpm` or above `bandHighRpm`), so the box never hunts. An
// upshift takes the next gear, or skips one when the engine is so far
// above the line (after a lift-off at high revs) that the next gear would
// still be above the band's middle; a downshift takes the next gear down,
// or as many as it takes to bring the engine back above the downshift
// line, as a box does under hard braking. Reverse is one gear, taken and left only near rest.
//
// In manual mode the driver's requests choose the gear (one up or one down
// per request, forward gears 1 to 12); the box only refuses a downshift
// that would take the engine past `bandHighRpm`, and shifts down by itself
// where the engine labours below `labourRpm` (as far as the start gear),
// and to the start gear when the truck stops in a higher one.

#include <array>

namespace boleia::vehicle {

struct GearboxParams {
  std::array<float, 12> ratios{14.93f, 11.64f, 9.02f, 7.04f, 5.64f, 4.40f,
                               3.39f,  2.64f,  2.05f, 1.60f, 1.28f, 1.00f};
  float reverseRatio = 13.80f;
  float finalDrive = 2.93f;  // top gear at 85 km/h: about 1,270 rpm
  float efficiency = 0.94f;
  float rampTime = 0.15f;          // torque out, and back in, s
  float neutralTime = 0.3f;        // between, while the engine matches the new gear
  float holdTime = 1.f;            // no shift back within this of the last shift's end
  float settleTime = 0.3f;         // before another shift the same way
  int startGear = 3;               // gear taken from rest, forward
  float upshiftRpm = 1500.f;       // at full throttle (an economy schedule)
  float upshiftRpmLight = 1300.f;  // at closed throttle
  float downshiftRpm = 1050.f;
  float downshiftRpmLight = 850.f;
  float bandLowRpm = 750.f;
  float bandHighRpm = 2050.f;
  float labourRpm = 650.f;  // manual mode: down by itself below this
};

class Gearbox {
 public:
  explicit Gearbox(const GearboxParams& p = {}) : params_(p) {}

  const GearboxParams& params() const { return params_; }
  // -1 reverse, 0 neutral, 1..12 forward: the gear the engine turns with
  // (during a shift, the new one once the box left the old).
  int gear() const { return gear_; }
  bool shifting() const { return shiftClock_ >= 0.f; }
  float shiftTime() const { return 2.f * params_.rampTime + params_.neutralTime; }
  // Overall ratio engine : wheel of gear() (0 in neutral).
  float ratio() const { return ratioOf(gear_); }
  float ratioOf(int gear) const;
  // The engine's rpm in `gear` at the driven wheels' spin `wheelOmega`.
  float rpmIn(int gear, float wheelOmega) const;
  // The share of the engine's torque that reaches the wheels: 1, less
  // during a shift, 0 in its neutral part.
  float torqueFactor() const;
  // Shifts so far (a skip counts once).
  int shiftCount() const { return shifts_; }

  bool manual() const { return manual_; }
  void setManual(bool manual) { manual_ = manual; }
  // The driver asks for one gear up (+1) or down (-1); taken at the next
  // update if the box may (manual mode only).
  void requestShift(int way) { request_ = way > 0 ? 1 : (way < 0 ? -1 : 0); }
  // Forces the gear (the runner and tests): no shift under way afterwards.
  void setGear(int gear) {
    gear_ = gear;
    shiftClock_ = -1.f;
  }

  // Once per step. `direction`: +1 drive, -1 reverse, 0 neutral asked by
  // the driver; `wheelOmega`: driven wheels' mean spin, rad/s; `throttle`
  // 0..1; `speed` m/s along the truck; `clutchLocked`: the clutch has
  // taken up the drive (no upshift while it still slips from rest).
  void update(float dt, int direction, float wheelOmega, float throttle, float speed,
              bool clutchLocked = true);

 private:
  void shiftTo(int gear);
  void updateManual(float wheelOmega, float throttle, bool nearRest, bool clutchLocked);
  GearboxParams params_;
  int gear_ = 0;
  int from_ = 0, to_ = 0;    // the shift under way
  float shiftClock_ = -1.f;  // time into it; negative when none
  float sinceShift_ = 1e6f;  // since the last shift ended
  int lastDirection_ = 0;    // +1 last shift up, -1 down
  int shifts_ = 0;
  bool manual_ = false;
  int request_ = 0;  // the driver's pending request: +1, -1 or 0
};

}  // namespace boleia::vehicle
