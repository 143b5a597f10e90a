#pragma once
// A wheel: a ray cast along the suspension from the wheel's mount (the
// object's position plus `center`, travelling down the object's -Y), a
// spring and damper that hold the body up, and a tyre contact that turns
// the wheel's spin and the ground's motion into forward and sideways forces.
// The wheel belongs to the rigid body of its object or a parent.
//
// Each physics step, before the simulation: cast, suspension force at the
// contact, then the tyre forces. The tyre model is replaceable: the default
// reads the two friction curves; a vehicle sets its own with setTyreModel.
// Either way the wheel keeps the spin integration and its limits (the tyre
// force never spins the wheel past the speed of the ground under it in one
// step), so any model stays stable at rest.
//
// Readings (rpm, grounded, ground hit with slips and force) are those of the
// last step.

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/physics/PhysicsTypes.hpp"

namespace boleia {

// Tyre force coefficient against slip: rises from 0 to the extremum, falls
// to the asymptote and stays there; the whole curve is scaled by stiffness.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.f;

  // Coefficient (force per newton of load) at |slip|.
  float evaluate(float slip) const;
  friend bool operator==(const WheelFrictionCurve&, const WheelFrictionCurve&) = default;
};

struct SuspensionSpring {
  float spring = 35000.f;       // N/m
  float damper = 4500.f;        // N·s/m
  float targetPosition = 0.5f;  // rest point along the travel: 0 fully out, 1 fully in
  friend bool operator==(const SuspensionSpring&, const SuspensionSpring&) = default;
};

struct WheelHit {
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f, 1.f, 0.f};
  glm::vec3 forwardDir{0.f, 0.f, 1.f};
  glm::vec3 sidewaysDir{1.f, 0.f, 0.f};
  float force = 0.f;  // suspension force, N
  // (wheel surface speed − ground speed) / max(|ground speed|, 1 m/s)
  float forwardSlip = 0.f;
  // sideways ground speed / max(|forward ground speed|, 1 m/s)
  float sidewaysSlip = 0.f;
  Collider* collider = nullptr;
};

class WheelCollider;
class PhysicsWorld;

// What a tyre model is given each step for a grounded wheel.
struct TyreInput {
  float load = 0.f;           // N, the suspension force
  float forwardSpeed = 0.f;   // ground speed along forwardDir, m/s
  float sidewaysSpeed = 0.f;  // along sidewaysDir, m/s
  float surfaceSpeed = 0.f;   // wheel spin × radius, m/s
  float forwardSlip = 0.f;
  float sidewaysSlip = 0.f;
  float dt = 0.f;
};

// Forces along forwardDir and sidewaysDir, N (signed, world effect on the
// body at the contact).
struct TyreForce {
  float forward = 0.f;
  float sideways = 0.f;
};

class TyreModel {
 public:
  virtual ~TyreModel() = default;
  virtual TyreForce compute(const WheelCollider& wheel, const TyreInput& in) = 0;
};

class WheelCollider : public Component {
 public:
  // Scene fields.
  glm::vec3 center{0.f};
  float radius = 0.5f;
  float mass = 20.f;
  float suspensionDistance = 0.3f;
  // Height above the contact where the tyre forces act (0: at the contact).
  float forceAppPointDistance = 0.f;
  float wheelDampingRate = 0.25f;
  SuspensionSpring suspensionSpring;
  WheelFrictionCurve forwardFriction;
  WheelFrictionCurve sidewaysFriction{0.2f, 1.f, 0.5f, 0.75f, 1.f};
  float motorTorque = 0.f;  // N·m
  float brakeTorque = 0.f;  // N·m, positive
  float steerAngle = 0.f;   // degrees about the wheel's up, positive right
  // Collision layers the suspension ray hits.
  std::int32_t layerMask = -1;

  bool isGrounded() const { return grounded_; }
  // False (and `hit` untouched) when not grounded.
  bool getGroundHit(WheelHit& hit) const;
  const WheelHit& lastHit() const { return hit_; }
  float rpm() const;
  float angularVelocity() const { return omega_; }  // rad/s
  void setAngularVelocity(float radPerSecond) { omega_ = radPerSecond; }
  // 0 fully extended .. 1 fully compressed.
  float compression() const { return compression_; }
  // The mass this wheel carries at rest (the body's share).
  float sprungMass() const { return sprungMass_; }
  // The suspension ray of the coming step: from the mount down to where the
  // tyre would touch the ground with the spring fully out.
  void suspensionRay(glm::vec3& from, glm::vec3& to) const;
  // Wheel centre and rotation (steer and spin) for drawing.
  void getWorldPose(glm::vec3& position, glm::quat& rotation) const;

  // For QA: the last step's readings replaced until the next step measures
  // again, so whatever reads the contact in the coming fixedUpdate sees
  // exactly this: grounded with these slips (the rest of the hit as the
  // last step found it), or in the air.
  void placeContact(bool grounded, float forwardSlip, float sidewaysSlip);

  // Null puts back the default curve model. Not owned.
  void setTyreModel(TyreModel* model) { tyre_ = model; }
  TyreModel* tyreModel() const { return tyre_; }
  RigidBody* attachedRigidBody() const;
  // The body this wheel pushes, as the physics world found it for the
  // running or last step (for tyre models, which run inside the step).
  RigidBody* simulatedBody() const { return body_; }

  ~WheelCollider() override;
  void onEnable() override;
  void onDisable() override;

  // Run by the physics world before each step, on simulatedBody().
  void simulate(PhysicsWorld& world, float dt, float sprungMass);

 private:
  friend class PhysicsWorld;
  TyreModel* tyre_ = nullptr;
  RigidBody* body_ = nullptr;  // set by the world
  int bodyWheels_ = 1;         // wheels on body_, this one included
  WheelHit hit_;
  bool grounded_ = false;
  bool registered_ = false;
  float omega_ = 0.f;
  float spin_ = 0.f;  // radians, for drawing
  float compression_ = 0.f;
  float previousCompressionM_ = -1.f;
  float sprungMass_ = 0.f;
  float travel_ = 0.f;  // metres from the mount to the wheel centre
};

template <>
struct FieldCodec<WheelFrictionCurve> {
  static constexpr const char* name = "frictionCurve";
  // [extremumSlip, extremumValue, asymptoteSlip, asymptoteValue, stiffness]
  static void read(WheelFrictionCurve& v, const FieldReader& r) { readFloats(&v.extremumSlip, 5, r, name); }
  static void write(const WheelFrictionCurve& v, FieldWriter& w) { writeFloats(&v.extremumSlip, 5, w); }
};
template <>
struct FieldCodec<SuspensionSpring> {
  static constexpr const char* name = "spring";
  // [spring, damper, targetPosition]
  static void read(SuspensionSpring& v, const FieldReader& r) { readFloats(&v.spring, 3, r, name); }
  static void write(const SuspensionSpring& v, FieldWriter& w) { writeFloats(&v.spring, 3, w); }
};

}  // namespace boleia
