#pragma once
// The automated clutch between engine and gearbox. From rest it slips with
// the engine held at a launch speed that rises with the throttle, closing
// over `engageTime`; once the driveline turns the engine at that speed it
// locks. It opens again when the driveline would pull the engine below
// idle, in neutral, during a shift or with the engine stopped, so the truck
// never stalls at rest.

#include "packages/vehicle/EngineModel.hpp"

namespace boleia::vehicle {

struct ClutchOutput {
  float engineRpm = 0.f;
  float torque = 0.f;  // N·m into the gearbox
  bool locked = false;
};

class Clutch {
 public:
  float engageTime = 0.35f;
  float launchRpm = 1100.f;  // engine speed while slipping at full throttle

  bool locked() const { return locked_; }
  float engagement() const { return engagement_; }

  // `drivelineRpm`: gearbox input speed from the wheels; `inGear` false in
  // neutral and while shifting.
  ClutchOutput update(float dt, const EngineModel& engine, float throttle, float drivelineRpm, bool inGear);

 private:
  float engagement_ = 0.f;
  bool locked_ = false;
};

}  // namespace boleia::vehicle
