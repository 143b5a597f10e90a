/*
 * Turns a wheel's slip into a forward and a sideways force, and holds the truck in place at rest.
 * The two friction curves give a vector that is cut to length 1 and scaled by grip times load. At
 * crawling speed a spring to the stored anchor is added; it pushes straight on the body and is not
 * part of the returned force. The anchor is kept between calls, so each wheel needs its own
 * instance.
 */
#include "packages/vehicle/TruckTyre.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/RigidBody.hpp"

namespace boleia::vehicle {

TyreForce TruckTyre::compute(const WheelCollider& wheel, const TyreInput& in) {
  const float fx = std::copysign(wheel.forwardFriction.evaluate(in.forwardSlip), in.forwardSlip);
  const float fy = -std::copysign(wheel.sidewaysFriction.evaluate(in.sidewaysSlip), in.sidewaysSlip);
  float scale = 1.f;
  const float m = std::sqrt(fx * fx + fy * fy);
  if (m > 1.f) scale = 1.f / m;
  const float limit = grip * in.load;
  TyreForce f{fx * scale * limit, fy * scale * limit};

  // Static friction at rest.
  const WheelHit& hit = wheel.lastHit();
  RigidBody* rb = wheel.simulatedBody();
  const bool slow = std::abs(in.forwardSpeed) < stickSpeed && std::abs(in.sidewaysSpeed) < stickSpeed;
  const bool held = wheel.brakeTorque > 0.f && wheel.angularVelocity() == 0.f;
  if (!slow || !rb || hit.force <= 0.f) {
    anchoredSide_ = anchoredForward_ = false;
    return f;
  }
  if (!anchoredSide_) {
    anchoredSide_ = true;
    anchor_ = hit.point;
  }
  anchoredForward_ = held;
  const glm::vec3 d = hit.point - anchor_;
  // k = m·ω²: 1000 kg at 12 rad/s gives 144000 N/m, so a shift of 1 cm pulls back with 1440 N.
  const float k = wheel.sprungMass() * anchorOmega * anchorOmega;
  glm::vec3 pull = -hit.sidewaysDir * (glm::dot(d, hit.sidewaysDir) * k);
  if (anchoredForward_) pull += -hit.forwardDir * (glm::dot(d, hit.forwardDir) * k);
  const float room = std::max(limit - std::sqrt(f.forward * f.forward + f.sideways * f.sideways), 0.f);
  const float p = glm::length(pull);
  if (p > room) {
    // Breaks away: the patch slides and a new anchor is taken where it is.
    anchoredSide_ = false;
    return f;
  }
  // A rolling wheel takes its anchor along, so no forward pull has built up when the brake grabs.
  if (!anchoredForward_) anchor_ += hit.forwardDir * glm::dot(d, hit.forwardDir);
  rb->addForceAtPosition(pull, hit.point);
  return f;
}

}  // namespace boleia::vehicle
