#pragma once
// The truck's tyre for the platform's wheel collider. The two friction
// curves of the wheel give the shape (their extremum values are read as
// fractions of the road's grip); the forces are combined on a friction
// ellipse so that braking or driving hard leaves less side force, and never
// exceed grip × load.
//
// At rest the tyre sticks: below `stickSpeed` the contact patch is anchored
// to the road and a stiff spring holds it there (sideways always, along the
// wheel only while the wheel is held by its brake), up to the same grip
// limit; past it, or once the truck moves, the anchor lets go. This is what
// keeps a parked truck from creeping on a slope.

#include <glm/glm.hpp>

#include "platform/physics/WheelCollider.hpp"

namespace boleia::vehicle {

class TruckTyre : public TyreModel {
 public:
  float grip = 0.9f;         // road friction coefficient
  float stickSpeed = 0.05f;  // m/s
  float anchorOmega = 12.f;  // rad/s, stiffness of the anchor against the wheel's load share

  TyreForce compute(const WheelCollider& wheel, const TyreInput& in) override;
  bool anchored() const { return anchoredSide_; }

 private:
  bool anchoredSide_ = false;
  bool anchoredForward_ = false;
  glm::vec3 anchor_{0.f};
};

}  // namespace boleia::vehicle
