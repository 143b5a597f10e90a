#pragma once
// A walking character's capsule (standing along the object's Y), moved by
// displacement: move() slides along what it hits, climbs steps up to
// `stepOffset`, never walks up slopes steeper than `slopeLimit`, and falls
// when the ground ends (the caller adds gravity to the displacement). It is
// a collider too: zones see it, bodies bump into it; it has no rigid body.
// The capsule's bottom is at the object's position plus `center` minus half
// the height.

#include "platform/physics/Collider.hpp"

namespace boleia {

class CharacterMover : public Collider {
 public:
  float radius = 0.4f;
  float height = 1.8f;
  float stepOffset = 0.3f;
  float slopeLimit = 45.f;  // degrees
  float skinWidth = 0.02f;

  CharacterMover() { center = glm::vec3(0.f, 0.9f, 0.f); }

  // Moves the object now (not at the next step); returns CollisionFlags.
  std::int32_t move(const glm::vec3& displacement);
  bool isGrounded() const { return grounded_; }
  std::int32_t collisionFlags() const { return flags_; }
  // Displacement actually made by the last move over the frame's duration.
  glm::vec3 velocity() const { return velocity_; }

  void describe(ShapeDesc& out) const override;

 private:
  bool grounded_ = false;
  std::int32_t flags_ = kCollidedNone;
  glm::vec3 velocity_{0.f};
};

}  // namespace boleia
