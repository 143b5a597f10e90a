/*
 * Describes an object's rigid body in its dump entry, with the pose taken from the transform and
 * the motion from the body; an object without a body leaves the entry as it was.
 */
#include "qa/PhysicsDump.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/physics/RigidBody.hpp"

namespace boleia {

namespace {
// Three plain numbers in braces become a JSON array, not an object.
nlohmann::ordered_json array(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
}  // namespace

void addBodyState(const GameObject& o, nlohmann::ordered_json& entry) {
  const auto* rb = o.getComponent<RigidBody>();
  if (!rb) return;
  const glm::quat q = o.transform().rotation();
  entry["body"] = {{"position", array(o.transform().position())},
                   {"rotation", {q.w, q.x, q.y, q.z}},
                   {"velocity", array(rb->velocity())},
                   {"angularVelocity", array(rb->angularVelocity())},
                   {"sleeping", rb->isSleeping()},
                   {"kinematic", rb->isKinematic}};
}

}  // namespace boleia
