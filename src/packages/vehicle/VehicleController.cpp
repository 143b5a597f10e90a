#include "packages/vehicle/VehicleController.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "packages/vehicle/AntiRoll.hpp"
#include "packages/vehicle/Brakes.hpp"
#include "packages/vehicle/Differential.hpp"
#include "packages/vehicle/Steering.hpp"
#include "packages/vehicle/VehicleRegistry.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/KeyBindings.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/WheelCollider.hpp"
#include "platform/prefs/Preferences.hpp"

namespace boleia {

BOLEIA_COMPONENT(VehicleController) {
  t.field("config", &VehicleController::config);
  t.field("fuel", &VehicleController::fuel);
  t.field("fuelCapacity", &VehicleController::fuelCapacity);
  t.field("canControl", &VehicleController::canControl);
  t.field("handbrakeInput", &VehicleController::handbrakeInput);
  t.field("isPlayer", &VehicleController::isPlayer);
  t.field("settings", &VehicleController::settings);
  t.field("grip", &VehicleController::grip);
  t.field("speedKmh", &VehicleController::speedKmh);
  t.field("engineRpm", &VehicleController::engineRpm);
  t.field("gear", &VehicleController::gear);
  t.field("engineRunning", &VehicleController::engineRunning);
  t.field("throttle", &VehicleController::throttle);
  t.field("brake", &VehicleController::brake);
  t.field("steerAngle", &VehicleController::steerAngle);
  t.field("driveTorque", &VehicleController::driveTorque);
  t.field("manualGearbox", &VehicleController::manualGearbox);
  t.field("retarderStage", &VehicleController::retarderStage);
  t.field("retarderTorque", &VehicleController::retarderTorque);
  t.field("retarderStages", &VehicleController::retarderStages);
  t.op("shiftUp", &VehicleController::shiftUp);
  t.op("shiftDown", &VehicleController::shiftDown);
  t.op("toggleGearboxMode", &VehicleController::toggleGearboxMode);
  t.op("retarderStep", &VehicleController::retarderStep);
  t.op("stopEngine", &VehicleController::stopEngine);
  t.op("startEngine", &VehicleController::startEngine);
  t.op("acceleratorDown", &VehicleController::acceleratorDown);
  t.op("acceleratorUp", &VehicleController::acceleratorUp);
  t.op("brakeDown", &VehicleController::brakeDown);
  t.op("brakeUp", &VehicleController::brakeUp);
  t.op("leftDown", &VehicleController::leftDown);
  t.op("leftUp", &VehicleController::leftUp);
  t.op("rightDown", &VehicleController::rightDown);
  t.op("rightUp", &VehicleController::rightUp);
}

namespace {
constexpr float kRadToRpm = 60.f / (2.f * std::numbers::pi_v<float>);
constexpr float kG = 9.81f;
constexpr float kAirDensity = 1.2f;
constexpr float kHoldPedal = 0.5f;      // brake held at a standstill with no throttle
constexpr float kStandstill = 0.3f;     // m/s
constexpr float kReverseSpeed = 0.5f;   // m/s: below it the brake input asks for reverse
constexpr float kTractionShare = 0.9f;  // of the driven tyres' grip the traction control lets the drive use
constexpr const char* kManualPref = "CambioManual";
}  // namespace

RigidBody* VehicleController::rigidBody() const {
  // Looked up again only when the body went (every step needs it).
  if (RigidBody* rb = body_.get(); rb && !rb->destroyed()) return rb;
  body_ = gameObject().getComponent<RigidBody>();
  return body_.get();
}

void VehicleController::stopEngine() {
  engine_.stop();
  engineRunning = false;
}

void VehicleController::startEngine() {
  if (fuel <= 0.f) return;
  engine_.start();
  engineRunning = true;
}

void VehicleController::toggleGearboxMode() {
  manualGearbox = !manualGearbox;
  if (Preferences* p = engine().prefsIfAny(); p && isPlayer) p->setInt(kManualPref, manualGearbox ? 1 : 0);
}

void VehicleController::retarderStep() {
  retarderStage = retarderStage >= retarderStages ? 0 : retarderStage + 1;
}

void VehicleController::update() {
  if (!isPlayer) return;
  const Input& keys = engine().input();
  if (!engineRunning && keys.actionDown(Action::LigarMotor)) startEngine();
  if (!canControl) return;
  if (keys.actionDown(Action::MarchaAcima)) shiftUp();
  if (keys.actionDown(Action::MarchaAbaixo)) shiftDown();
  if (keys.actionDown(Action::Cambio)) toggleGearboxMode();
  if (keys.actionDown(Action::Retardador)) retarderStep();
}

void VehicleController::awake() {
  config_ = vehicle::truckConfig(config);
  if (!config_) config_ = &vehicle::tractor4x2();
  engine_ = vehicle::EngineModel(config_->engine);
  gearbox_ = vehicle::Gearbox(config_->gearbox);
  limiter_.limitKmh = config_->speedLimitKmh;
  retarderStages = config_->retarderStages;
  if (Preferences* p = engine().prefsIfAny(); p && isPlayer) manualGearbox = p->getInt(kManualPref, 0) == 1;
  reverseLimiter_.limitKmh = config_->reverseLimitKmh;
  if (RigidBody* rb = rigidBody()) {
    rb->mass = config_->mass;
    rb->automaticCenterOfMass = false;
    rb->centerOfMass = config_->centerOfMass;
    rb->sleepThreshold = 0.f;  // the wheels work every step: the truck never sleeps
    rb->angularDrag = 0.f;
    rb->drag = 0.f;
  }
  bindWheels();
}

void VehicleController::bindWheels() {
  wheels_.clear();
  for (std::size_t i = 0; i < gameObject().childCount(); ++i)
    if (auto* w = gameObject().child(i)->getComponent<WheelCollider>()) wheels_.push_back(w);
  // The wheels get pointers into tyres_, so the vector takes its full size before the loop and
  // must not grow afterwards: a reallocation would leave those pointers dangling.
  tyres_.assign(wheels_.size(), vehicle::TruckTyre{});
  staticMass_.assign(wheels_.size(), 0.f);
  omegas_.reserve(wheels_.size());
  const vehicle::TruckConfig& c = *config_;
  // Static load by the lever rule: the front axle against the mean of the rear ones.
  const float zc = c.centerOfMass.z;
  const float zf = c.axles.empty() ? 0.f : c.axles.front().z;
  float zr = 0.f;
  for (std::size_t a = 1; a < c.axles.size(); ++a) zr += c.axles[a].z;
  const std::size_t rearAxles = c.axles.size() > 1 ? c.axles.size() - 1 : 1;
  zr /= static_cast<float>(rearAxles);
  // With the front axle at z = 2, the rear mean at −2 and the centre of mass at 0.5, the front
  // carries (0.5 + 2) / 4 = 0.625 of the mass. Equal positions would divide by zero, so they get
  // half each.
  const float frontShare = zf != zr ? std::clamp((zc - zr) / (zf - zr), 0.f, 1.f) : 0.5f;
  for (std::size_t i = 0; i < wheels_.size(); ++i) {
    WheelCollider& w = *wheels_[i];
    // Wheels 0 and 1 belong to axle 0, 2 and 3 to axle 1; wheels beyond the list count to the last
    // axle.
    const std::size_t axle = std::min(i / 2, c.axles.empty() ? 0 : c.axles.size() - 1);
    w.radius = c.wheelRadius;
    w.mass = c.wheelMass;
    w.suspensionDistance = c.suspensionTravel;
    w.suspensionSpring = {c.spring, c.damper, 0.5f};
    w.forwardFriction = {0.12f, 1.f, 0.6f, 0.8f, 1.f};
    w.sidewaysFriction = {0.15f, 1.f, 0.6f, 0.85f, 1.f};
    w.wheelDampingRate = 0.5f;
    tyres_[i].grip = grip;
    w.setTyreModel(&tyres_[i]);
    const float share = axle == 0 ? frontShare : (1.f - frontShare) / static_cast<float>(rearAxles);
    staticMass_[i] = c.mass * share * 0.5f;
  }
}

void VehicleController::onEnable() {
  if (isPlayer) VehicleRegistry::of(engine()).setActivePlayerVehicle(this);
}

void VehicleController::onDisable() {
  VehicleRegistry::of(engine()).forget(this);
  for (WheelCollider* w : wheels_) w->setTyreModel(nullptr);
}

DriverInput VehicleController::readInput(float dt) {
  if (overridden_) return override_;
  const Input& keys = engine().input();
  float sensitivity = 3.f, gravity = 3.f, tiltScale = 1.f;
  if (DrivingSettings* s = settings.get()) {
    sensitivity = s->buttonSensitivity;
    gravity = s->buttonGravity;
    tiltScale = s->tiltSensitivity;
  }
  const bool up = keys.actionHeld(Action::Acelerar) || buttons_[0];
  const bool down = keys.actionHeld(Action::Frear) || buttons_[1];
  const bool left = keys.actionHeld(Action::Esquerda) || buttons_[2];
  const bool right = keys.actionHeld(Action::Direita) || buttons_[3];
  vertical_.step(static_cast<float>(up) - static_cast<float>(down), sensitivity, gravity, dt);
  // The steering keys turn slower the faster the truck goes, and the
  // wheel comes back to the centre at `gravity` once they are let go.
  steerAxis_.step(static_cast<float>(right) - static_cast<float>(left),
                  vehicle::Steering::keyRate(config_->steering, sensitivity, speedMs_), gravity, dt);
  DriverInput in;
  in.vertical = vertical_.value;
  in.steer = steerAxis_.value;
  if (tiltActive_ && !left && !right) in.steer = std::clamp(tilt_ * tiltScale, -1.f, 1.f);
  // A gamepad's stick and triggers are analogue already: they take over
  // while moved past a small dead zone.
  constexpr float kDeadZone = 0.08f;
  const float stick = keys.axis(Axis::Steer);
  const float pedals = keys.axis(Axis::Throttle) - keys.axis(Axis::Brake);
  if (!left && !right && std::abs(stick) > kDeadZone) in.steer = stick;
  if (!up && !down && std::abs(pedals) > kDeadZone) in.vertical = std::clamp(pedals, -1.f, 1.f);
  return in;
}

void VehicleController::fixedUpdate() {
  RigidBody* rb = rigidBody();
  if (!rb || wheels_.empty() || !config_) return;
  const vehicle::TruckConfig& c = *config_;
  const float dt = engine().time().fixedDeltaTime();
  const glm::vec3 fwd = transform().forward();
  speedMs_ = glm::dot(rb->velocity(), fwd);
  speedKmh = speedMs_ * 3.6f;

  // The engine follows its flag (the runner or a component may set it).
  if (engineRunning && !engine_.running()) startEngine();
  if (!engineRunning && engine_.running()) stopEngine();
  if (fuel <= 0.f && engine_.running()) stopEngine();

  // Pedals from the driver's vertical axis: it drives in the current
  // direction and brakes against it; held at a standstill it asks for the
  // other direction.
  float thr = 0.f, brk = 0.f;
  DriverInput in;
  if (canControl) {
    in = readInput(dt);
    const float v = in.vertical * static_cast<float>(direction_);
    const float along = speedMs_ * static_cast<float>(direction_);
    if (v > 0.f) {
      thr = v;
    } else if (v < 0.f) {
      if (along > kReverseSpeed) {
        brk = -v;
      } else {
        direction_ = -direction_;
        thr = -v;
      }
    }
  } else {
    brk = 1.f;
  }
  if (thr <= 0.f && std::abs(speedMs_) < kStandstill) brk = std::max(brk, kHoldPedal);
  thr = direction_ > 0 ? limiter_.throttle(thr, speedKmh) : reverseLimiter_.throttle(thr, -speedKmh);

  // Traction control: the throttle backs off while a driven wheel spins,
  // and the drive is held to what the driven tyres' loads can take.
  float maxSlip = 0.f;
  grip_ = 0.f;
  omegas_.clear();
  for (std::size_t i = 0; i < wheels_.size(); ++i) {
    const std::size_t axle = std::min(i / 2, c.axles.size() - 1);
    if (!c.axles[axle].driven) continue;
    omegas_.push_back(wheels_[i]->angularVelocity());
    if (!wheels_[i]->isGrounded()) continue;
    maxSlip = std::max(maxSlip, wheels_[i]->lastHit().forwardSlip * static_cast<float>(direction_));
    grip_ += kTractionShare * grip * wheels_[i]->lastHit().force * c.wheelRadius;
  }
  traction_ = maxSlip > 0.15f ? std::max(traction_ - 4.f * dt, 0.2f) : std::min(traction_ + 2.f * dt, 1.f);
  const float pedal = thr;  // the gearbox shifts on what the driver asks
  thr *= traction_;

  // Drivetrain.
  const float carrier = vehicle::OpenDifferential::carrierSpeed(omegas_);
  gearbox_.setManual(manualGearbox);
  gearbox_.update(dt, engine_.running() ? direction_ : 0, carrier, pedal, speedMs_, clutch_.locked());
  const float ratio = gearbox_.ratio();
  const float drivelineRpm = carrier * ratio * kRadToRpm;
  const vehicle::ClutchOutput out = clutch_.update(dt, engine_, thr, drivelineRpm, ratio != 0.f);
  // A shift takes the torque out and back in (engine braking too).
  float axleTorque = out.torque * ratio *
                     (out.torque > 0 ? c.gearbox.efficiency : 1.f / c.gearbox.efficiency) *
                     gearbox_.torqueFactor();
  // Traction control: no more drive than the driven tyres can put down.
  if (axleTorque * static_cast<float>(direction_) > grip_)
    axleTorque = grip_ * static_cast<float>(direction_);
  const float wheelTorque = vehicle::OpenDifferential::torquePerWheel(axleTorque, omegas_.size());

  // Steering.
  const float limit = vehicle::Steering::limit(c.steering, std::abs(speedMs_));
  const float input = in.steerDegrees >= -90.f ? in.steerDegrees / limit : in.steer;
  steerAngle = vehicle::Steering::step(c.steering, steerAngle, input, std::abs(speedMs_), dt);
  if (in.steerDegrees >= -90.f && std::abs(in.steerDegrees) > limit) steerAngle = in.steerDegrees;

  // The retarder: its stage's torque on the driven wheels while the
  // accelerator is up and the truck rolls forward, fading out near rest.
  retarderStage = std::clamp(retarderStage, 0, c.retarderStages);
  const float fade = std::clamp(speedKmh / std::max(c.retarderFadeKmh, 0.1f), 0.f, 1.f);
  retarderTorque = pedal <= 0.f && direction_ > 0
                       ? static_cast<float>(retarderStage) * c.retarderTorquePerStage * fade
                       : 0.f;
  const float retarderPerWheel = omegas_.empty() ? 0.f : retarderTorque / static_cast<float>(omegas_.size());

  const bool handbrake = handbrakeInput >= 0.5f;
  for (std::size_t i = 0; i < wheels_.size(); ++i) {
    WheelCollider& w = *wheels_[i];
    const vehicle::AxleSpec& axle = c.axles[std::min(i / 2, c.axles.size() - 1)];
    w.motorTorque = axle.driven ? wheelTorque : 0.f;
    // Electronic brake distribution: each wheel brakes in proportion to
    // the load it carries now (its static share while in the air).
    const float share = w.isGrounded() ? w.lastHit().force / kG : staticMass_[i];
    float b = vehicle::Brakes::serviceTorque(c.brakes, brk, share, c.wheelRadius);
    if (handbrake && axle.handbrake) b += c.brakes.handbrakeTorque;
    if (axle.driven) b += retarderPerWheel;
    w.brakeTorque = b;
    w.steerAngle = axle.steered ? steerAngle : 0.f;
    tyres_[i].grip = grip;
  }
  for (std::size_t i = 0; i + 1 < wheels_.size(); i += 2)
    vehicle::AntiRoll::apply(*rb, *wheels_[i], *wheels_[i + 1], c.antiRoll);

  // Air drag, rolling resistance and the drivetrain's drag along the truck
  // (the last two fade out near rest, where the tyres' grip holds it).
  const float air = 0.5f * kAirDensity * c.dragArea * speedMs_ * std::abs(speedMs_);
  const float rolling = std::clamp(speedMs_ / 0.5f, -1.f, 1.f);
  const float roll = c.rollingResistance * c.mass * kG * rolling;
  const float driveline = c.drivelineDrag * rolling + c.drivelineDragPerSpeed * speedMs_;
  rb->addForce(-fwd * (air + roll + driveline));

  // Fuel.
  tank_.capacity = fuelCapacity;
  tank_.amount = fuel;
  if (engine_.running()) tank_.consume(dt, out.engineRpm, out.torque, c.engine.idleRpm);
  fuel = tank_.amount;
  if (fuel <= 0.f && engine_.running()) stopEngine();

  engineRpm = engine_.running() ? out.engineRpm : 0.f;
  gear = gearbox_.gear();
  engineRunning = engine_.running();
  throttle = thr;
  brake = brk;
  driveTorque = wheelTorque * static_cast<float>(omegas_.size());
}

}  // namespace boleia
