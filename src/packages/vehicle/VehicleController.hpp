#pragma once
// The controller of one truck: the chassis object carries a RigidBody, a
// collider and this component; its children carry the WheelColliders, axle
// by axle, left wheel first (the order TruckConfig lists the axles in).
//
// Each physics step, before the wheels run: the driver's inputs (keys,
// on-screen buttons and tilt through DrivingSettings' axes, or the inputs a
// test sets) become throttle, brake and steer; the gearbox, clutch and
// engine turn the driven wheels through an open differential; brakes and
// handbrake, the speed limiter, anti-roll bars, air and rolling drag and
// the fuel burn follow. With `canControl` cleared the inputs are ignored
// and the truck brakes to rest. An empty tank stops the engine.

#include <string>
#include <vector>

#include "packages/vehicle/Clutch.hpp"
#include "packages/vehicle/DriveAxis.hpp"
#include "packages/vehicle/DrivingSettings.hpp"
#include "packages/vehicle/EngineModel.hpp"
#include "packages/vehicle/FuelTank.hpp"
#include "packages/vehicle/Gearbox.hpp"
#include "packages/vehicle/SpeedLimiter.hpp"
#include "packages/vehicle/TruckConfig.hpp"
#include "packages/vehicle/TruckTyre.hpp"
#include "platform/core/Component.hpp"

namespace boleia {

class RigidBody;
class WheelCollider;

// Driver inputs after the axes: throttle/brake −1..1 (negative brakes or
// reverses), steer −1..1 (positive right).
struct DriverInput {
  float vertical = 0.f;
  float steer = 0.f;
  // When set (≥ −90), the front wheels' angle in degrees instead of `steer`.
  float steerDegrees = -100.f;
};

class VehicleController : public Component {
 public:
  // Scene fields.
  std::string config = "4x2";
  float fuel = 400.f;          // litres
  float fuelCapacity = 400.f;  // litres
  bool canControl = true;
  float handbrakeInput = 0.f;  // 0 or 1, written by the handbrake button every step
  bool isPlayer = true;        // registers as the active player vehicle
  ComponentRef<DrivingSettings> settings;
  float grip = 0.9f;
  // The driver's gearbox mode: automatic, or manual on the shift controls.
  // The player's choice is remembered (the "CambioManual" preference).
  bool manualGearbox = false;
  // The retarder's stage, 0 (off) to the truck's stages.
  int retarderStage = 0;

  // Readings of the last step (dumped).
  float speedKmh = 0.f;
  float engineRpm = 0.f;
  int gear = 0;
  bool engineRunning = true;
  float throttle = 0.f;
  float brake = 0.f;
  float steerAngle = 0.f;      // degrees at the front wheels
  float driveTorque = 0.f;     // N·m at the driven wheels together (negative: engine braking)
  float retarderTorque = 0.f;  // N·m the retarder brakes the driven wheels with together
  int retarderStages = 0;      // the truck's (none: 0)

  // Operations.
  void stopEngine();
  // The driver's start control: starts the engine if there is fuel.
  void startEngine();
  // The shift controls: one gear up or down in manual mode.
  void shiftUp() { gearbox_.requestShift(+1); }
  void shiftDown() { gearbox_.requestShift(-1); }
  // Automatic <-> manual; the player's choice is stored.
  void toggleGearboxMode();
  // The retarder one stage up; past the last stage, off.
  void retarderStep();
  RigidBody* rigidBody() const;
  const vehicle::TruckConfig& truckConfig() const { return *config_; }
  const vehicle::Gearbox& gearbox() const { return gearbox_; }
  const std::vector<WheelCollider*>& wheels() const { return wheels_; }
  float speed() const { return speedMs_; }  // m/s along the truck, negative backwards

  // On-screen buttons (bound to their pointer-down and pointer-up).
  void acceleratorDown() { buttons_[0] = true; }
  void acceleratorUp() { buttons_[0] = false; }
  void brakeDown() { buttons_[1] = true; }
  void brakeUp() { buttons_[1] = false; }
  void leftDown() { buttons_[2] = true; }
  void leftUp() { buttons_[2] = false; }
  void rightDown() { buttons_[3] = true; }
  void rightUp() { buttons_[3] = false; }
  // Device tilt, −1..1 (positive right).
  void setTilt(float tilt) {
    tilt_ = tilt;
    tiltActive_ = true;
  }

  // Tests and tools drive with fixed inputs instead of the axes.
  void setInputOverride(const DriverInput& in) {
    override_ = in;
    overridden_ = true;
  }
  void clearInputOverride() { overridden_ = false; }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  // The player's truck: the I key starts a stopped engine (ignition); the
  // shift keys (left Shift up, left Ctrl down), M (gearbox mode) and R
  // (retarder stage) work while the driver can drive.
  void update() override;
  void fixedUpdate() override;

 private:
  DriverInput readInput(float dt);
  void bindWheels();

  mutable ComponentRef<RigidBody> body_;
  const vehicle::TruckConfig* config_ = nullptr;
  vehicle::EngineModel engine_;
  vehicle::Gearbox gearbox_;
  vehicle::Clutch clutch_;
  vehicle::FuelTank tank_;
  vehicle::SpeedLimiter limiter_, reverseLimiter_;
  std::vector<WheelCollider*> wheels_;
  std::vector<vehicle::TruckTyre> tyres_;
  std::vector<float> staticMass_;  // per wheel, kg
  std::vector<float> omegas_;
  vehicle::DriveAxis vertical_, steerAxis_;
  bool buttons_[4] = {false, false, false, false};
  float tilt_ = 0.f;
  bool tiltActive_ = false;
  DriverInput override_;
  bool overridden_ = false;
  float speedMs_ = 0.f;
  float traction_ = 1.f;
  float grip_ = 0.f;  // N·m the driven wheels can put down now
  int direction_ = 1;
};

}  // namespace boleia
