#pragma once
// Joints between the rigid body of this object and `connectedBody` (or the
// world when that is empty). The anchor is in this object's space; the
// joint is made where the two bodies stand when it joins the world.
// `breakForce`: a joint whose constraint force passes it breaks for good
// (infinite by default).

#include <cstdint>
#include <limits>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/physics/PhysicsTypes.hpp"

namespace boleia {

class RigidBody;

class Joint : public Component {
 public:
  ComponentRef<RigidBody> connectedBody;
  glm::vec3 anchor{0.f};
  float breakForce = std::numeric_limits<float>::infinity();
  bool enableCollision = false;

  bool broken() const { return broken_; }
  // Call after changing a field at run time; the joint is made again.
  void jointChanged();

  ~Joint() override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsHandle proxy_;
  bool broken_ = false;
};

// Holds the two bodies together as one.
class FixedJoint : public Joint {};

// Turns about `axis` (this object's space) through the anchor.
class HingeJoint : public Joint {
 public:
  glm::vec3 axis{1.f, 0.f, 0.f};
  bool useLimits = false;
  float minAngle = -45.f;  // degrees
  float maxAngle = 45.f;
  bool useSpring = false;
  float spring = 0.f;  // N·m per radian
  float damper = 0.f;
  float targetAngle = 0.f;  // degrees
};

// Six axes, each locked, limited or free. Linear axes are this object's X,
// Y, Z at the anchor; limited linear axes stay within ±linearLimit and
// springs pull them back to the centre. Angular axes are locked or free.
class ConfigurableJoint : public Joint {
 public:
  enum Motion : std::int32_t { kLocked = 0, kLimited = 1, kFree = 2 };
  std::int32_t xMotion = kLocked, yMotion = kLocked, zMotion = kLocked;
  std::int32_t angularXMotion = kFree, angularYMotion = kFree, angularZMotion = kFree;
  float linearLimit = 0.f;   // metres
  float linearSpring = 0.f;  // N/m
  float linearDamper = 0.f;  // N·s/m
};

}  // namespace boleia
