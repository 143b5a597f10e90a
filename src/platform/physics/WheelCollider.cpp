/*
 * Simulates a wheel as a ray with a spring, a spinning mass and a tyre. Each step casts down from
 * the mount, turns the ray's length into a suspension load, derives slips from the body's velocity
 * at the contact, and applies the limited tyre forces to the body and back to the spin. Travel,
 * spin and the contact record persist between steps and feed the pose and ground queries.
 */
#include "platform/physics/WheelCollider.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"

namespace boleia {

BOLEIA_COMPONENT(WheelCollider) {
  t.field("center", &WheelCollider::center);
  t.field("radius", &WheelCollider::radius);
  t.field("mass", &WheelCollider::mass);
  t.field("suspensionDistance", &WheelCollider::suspensionDistance);
  t.field("forceAppPointDistance", &WheelCollider::forceAppPointDistance);
  t.field("wheelDampingRate", &WheelCollider::wheelDampingRate);
  t.field("suspensionSpring", &WheelCollider::suspensionSpring);
  t.field("forwardFriction", &WheelCollider::forwardFriction);
  t.field("sidewaysFriction", &WheelCollider::sidewaysFriction);
  t.field("motorTorque", &WheelCollider::motorTorque);
  t.field("brakeTorque", &WheelCollider::brakeTorque);
  t.field("steerAngle", &WheelCollider::steerAngle);
  t.field("layerMask", &WheelCollider::layerMask);
}

// The sign of the slip is dropped, so callers restore it. With extremum (0.4, 1), asymptote (0.8,
// 0.5) and stiffness 1, slip 0.2 gives 0.5, 0.6 gives 0.75, and 0.8 or more gives 0.5.
float WheelFrictionCurve::evaluate(float slip) const {
  const float s = std::abs(slip);
  float v = 0;
  if (s <= extremumSlip) {
    v = extremumSlip > 0 ? extremumValue * s / extremumSlip : extremumValue;
  } else if (s < asymptoteSlip) {
    const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    // Smooth fall from the extremum to the asymptote.
    const float k = t * t * (3 - 2 * t);
    v = extremumValue + (asymptoteValue - extremumValue) * k;
  } else {
    v = asymptoteValue;
  }
  return v * stiffness;
}

// `hit` is left untouched when the wheel is in the air.
bool WheelCollider::getGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

// Sets the contact state without a simulation step: leaving the ground clears the record, while
// touching it replaces only the slips and keeps the earlier point, normal and load.
void WheelCollider::placeContact(bool grounded, float forwardSlip, float sidewaysSlip) {
  grounded_ = grounded;
  if (!grounded) {
    hit_ = WheelHit{};
    return;
  }
  hit_.forwardSlip = forwardSlip;
  hit_.sidewaysSlip = sidewaysSlip;
}

float WheelCollider::rpm() const {
  return omega_ * 60.f / (2.f * std::numbers::pi_v<float>);
}

RigidBody* WheelCollider::attachedRigidBody() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* rb = o->getComponent<RigidBody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

WheelCollider::~WheelCollider() {
  if (registered_)
    if (PhysicsWorld* w = PhysicsWorld::find(engine())) w->forget(*this);
}

void WheelCollider::onEnable() {
  PhysicsWorld::of(engine()).add(*this);
}

void WheelCollider::onDisable() {
  grounded_ = false;
  if (PhysicsWorld* w = PhysicsWorld::find(engine())) w->remove(*this);
}

void WheelCollider::getWorldPose(glm::vec3& position, glm::quat& rotation) const {
  const Transform& t = transform();
  const glm::vec3 mount = t.transformPoint(center);
  position = mount - t.up() * travel_;
  // Applied right to left: spin about the axle, then steer, then the object's rotation. Another
  // order would tilt the axle as the wheel rolls.
  rotation = t.rotation() * glm::angleAxis(glm::radians(steerAngle), glm::vec3(0, 1, 0)) *
             glm::angleAxis(spin_, glm::vec3(1, 0, 0));
}

void WheelCollider::suspensionRay(glm::vec3& from, glm::vec3& to) const {
  const Transform& t = transform();
  from = t.transformPoint(center);
  // Reaches the tyre's bottom at full droop: 0.3 travel and 0.4 radius make a 0.7 m ray.
  // simulate() floors both lengths the same way and must stay in step.
  to = from - t.up() * (std::max(suspensionDistance, 0.f) + std::max(radius, 1e-3f));
}

namespace {
constexpr float kLowSpeed = 1.f;  // m/s: below it slips are measured against 1 m/s
constexpr float kSafety = 0.8f;   // of the force that would close a slip in one step
}  // namespace

void WheelCollider::simulate(PhysicsWorld& world, float dt, float sprungMass) {
  RigidBody* rb = body_;
  sprungMass_ = sprungMass;
  if (!rb || dt <= 0) return;
  const Transform& t = transform();
  const float travel = std::max(suspensionDistance, 0.f);
  const float r = std::max(radius, 1e-3f);
  // Solid disc: 20 kg at 0.5 m gives 2.5 kg·m². The floor keeps the divisions below finite.
  const float inertia = std::max(0.5f * mass * r * r, 1e-3f);

  glm::vec3 mount, end;
  suspensionRay(mount, end);
  RaycastHit ray;
  const bool hit = world.wheelCast(mount, end, rb, static_cast<std::uint32_t>(layerMask), ray);
  grounded_ = hit;

  // Spin: motor, then rolling resistance of the bearing, then the brake.
  omega_ += motorTorque / inertia * dt;
  // Capped at 1 so heavy damping stops the wheel instead of reversing it.
  omega_ -= omega_ * std::min(wheelDampingRate * dt / inertia, 1.f);
  const float brakeStep = std::max(brakeTorque, 0.f) / inertia * dt;

  if (!hit) {
    travel_ = travel;
    compression_ = 0;
    // Negative means no earlier compression, so the damper sees no false rate on landing.
    previousCompressionM_ = -1;
    omega_ = std::abs(omega_) <= brakeStep ? 0.f : omega_ - std::copysign(brakeStep, omega_);
    hit_ = WheelHit{};
    spin_ = std::fmod(spin_ + omega_ * dt, 2.f * std::numbers::pi_v<float>);
    return;
  }

  // Suspension: the spring holds the body's share of weight at the target
  // position; the damper works on the compression's rate.
  const float compressionM = std::clamp(travel + r - ray.distance, 0.f, travel);
  // With travel 0.3, radius 0.4 and a 0.6 m hit, compression is 0.1 and the wheel hangs 0.2 below
  // its mount.
  travel_ = travel - compressionM;
  compression_ = travel > 0 ? compressionM / travel : 1.f;
  const float rate = previousCompressionM_ < 0 ? 0.f : (compressionM - previousCompressionM_) / dt;
  previousCompressionM_ = compressionM;
  const float targetM = travel * std::clamp(suspensionSpring.targetPosition, 0.f, 1.f);
  const float g = glm::length(world.gravity());
  const float upright = std::max(glm::dot(t.up(), ray.normal), 0.f);
  float load = sprungMass * g * upright + suspensionSpring.spring * (compressionM - targetM) +
               suspensionSpring.damper * rate;
  // A fast rebound can turn the damper term negative, but the ground cannot pull.
  load = std::max(load, 0.f);
  // Compression is clamped at full travel, so the spring cannot answer deeper ground. 400 kg sunk
  // 0.01 m at a 0.02 s step adds 2000 N.
  if (ray.distance < r) load += sprungMass * (r - ray.distance) / (dt * dt) * 0.2f;  // bottoming out

  // Contact frame.
  const glm::vec3 n = ray.normal;
  glm::vec3 fwd =
      t.rotation() * glm::angleAxis(glm::radians(steerAngle), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1);
  fwd -= n * glm::dot(fwd, n);
  fwd = glm::length(fwd) > 1e-5f ? glm::normalize(fwd) : glm::vec3(0, 0, 1);
  const glm::vec3 side = glm::cross(n, fwd);  // right of the wheel
  const glm::vec3 v = rb->pointVelocity(ray.point);
  const float vf = glm::dot(v, fwd);
  const float vs = glm::dot(v, side);
  // Keeps slips finite near standstill: at 0.2 m/s, a tyre surface moving at 0.3 gives slip 0.1,
  // not 0.5.
  const float denom = std::max(std::abs(vf), kLowSpeed);

  // The brake holds a wheel that it can stop within this step.
  const bool held = std::abs(omega_) <= brakeStep;
  if (held) {
    omega_ = 0;
  } else {
    omega_ -= std::copysign(brakeStep, omega_);
  }

  TyreInput in;
  in.load = load;
  in.forwardSpeed = vf;
  in.sidewaysSpeed = vs;
  in.surfaceSpeed = omega_ * r;
  in.forwardSlip = (in.surfaceSpeed - vf) / denom;
  in.sidewaysSlip = vs / denom;
  in.dt = dt;
  TyreForce f;
  if (tyre_) {
    // A custom model's forces pass through the same limits below.
    f = tyre_->compute(*this, in);
  } else {
    f.forward = std::copysign(forwardFriction.evaluate(in.forwardSlip) * load, in.forwardSlip);
    // The minus sign makes the force oppose the sideways slide.
    f.sideways = -std::copysign(sidewaysFriction.evaluate(in.sidewaysSlip) * load, in.sidewaysSlip);
  }

  // Limits that keep any model stable at rest and at low speed: neither
  // force may do more than close its own slip within the step. The slip
  // closes from both sides: the body's share speeds up, the wheel slows.
  // Each wheel takes its share of what the body offers at the contact.
  const float share = sprungMass / std::max(rb->mass, 1e-3f);
  const float mForward = std::max(rb->effectiveMassAt(ray.point, fwd) * share, 1e-3f) * kSafety;
  const float mSide = std::max(rb->effectiveMassAt(ray.point, side) * share, 1e-3f) * kSafety;
  const float wheelMass = inertia / (r * r);
  // A locked wheel stays locked only while the tyre's torque does not exceed the brake's; then the
  // body alone closes the slip.
  const bool brakeHolds = held && std::abs(f.forward) * r <= std::max(brakeTorque, 0.f);
  const float u = in.surfaceSpeed - vf;
  // A force F closes F * dt * (1/body + 1/wheel) of slip speed. For 2 m/s, 240 kg, 10 kg and 0.02
  // s the cap is 960 N, or 24000 N with the brake holding.
  const float maxForward = std::abs(u) / (dt * (1.f / mForward + (brakeHolds ? 0.f : 1.f / wheelMass)));
  if (f.forward * u < 0) f.forward = 0;
  if (std::abs(f.forward) > maxForward) f.forward = std::copysign(maxForward, f.forward);
  const float maxSide = mSide * std::abs(vs) / dt;
  if (std::abs(f.sideways) > maxSide) f.sideways = std::copysign(maxSide, f.sideways);
  // The ground's reaction on the spin: 960 N at 0.5 m radius and 2.5 kg·m² takes off 3.84 rad/s.
  if (!brakeHolds) omega_ -= f.forward * r / inertia * dt;

  // Raising the tyre forces along the normal changes their lever on the body, and so how much it
  // rolls and pitches; the load stays at the contact.
  const glm::vec3 at = ray.point + n * forceAppPointDistance;
  // The ground pushes along its normal; the tyre forces lie in its plane.
  world.applyForce(*rb, n * load, &ray.point, ForceMode::Force);
  const glm::vec3 tyreForce = fwd * f.forward + side * f.sideways;
  world.applyForce(*rb, tyreForce, &at, ForceMode::Force);

  hit_.point = ray.point;
  hit_.normal = n;
  hit_.forwardDir = fwd;
  hit_.sidewaysDir = side;
  hit_.force = load;
  // Measured again because the tyre force has changed the spin since the input was filled.
  hit_.forwardSlip = (omega_ * r - vf) / denom;
  hit_.sidewaysSlip = in.sidewaysSlip;
  hit_.collider = ray.collider;
  // Wrapped to one turn so the angle keeps its float precision on long drives.
  spin_ = std::fmod(spin_ + omega_ * dt, 2.f * std::numbers::pi_v<float>);
}

}  // namespace boleia
