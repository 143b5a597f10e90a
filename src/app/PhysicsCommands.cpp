/*
 * Carries out the script commands that teleport, push, check or step objects, and writes a body's
 * state into the dump. A command that cannot be met throws with the reason instead of returning a
 * status. The object pointer is used unchecked by every command that needs one, so the caller must
 * have found the object first.
 */
#include "app/PhysicsCommands.hpp"

#include <stdexcept>
#include <string>

#include <glm/glm.hpp>

#include "app/Runner.hpp"
#include "app/Script.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/RigidBody.hpp"

namespace boleia {

namespace {

std::string text(const glm::vec3& v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%g, %g, %g)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return buf;
}

// Reads three numbers from `at` on; at() throws std::out_of_range when the list is too short
// instead of reading past its end.
glm::vec3 vec(const std::vector<double>& n, std::size_t at) {
  return {static_cast<float>(n.at(at)), static_cast<float>(n.at(at + 1)), static_cast<float>(n.at(at + 2))};
}

nlohmann::ordered_json array(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}

}  // namespace

void runPhysicsCommand(Runner& runner, const ScriptCommand& c, GameObject* o) {
  using Kind = ScriptCommand::Kind;
  Engine& e = runner.engine();
  switch (c.kind) {
    case Kind::Place:
      o->transform().setPosition(vec(c.numbers, 0));
      // Numbers 3 to 5 are the angles; with fewer than six the object keeps its rotation.
      if (c.numbers.size() >= 6) o->transform().setEulerAngles(vec(c.numbers, 3));
      break;
    case Kind::Push: {
      auto* rb = o->getComponent<RigidBody>();
      if (!rb) throw std::runtime_error("'" + o->path() + "' has no RigidBody");
      rb->setVelocity(vec(c.numbers, 0));
      break;
    }
    case Kind::ExpectNear: {
      const glm::vec3 want = vec(c.numbers, 0);
      const glm::vec3 at = o->transform().position();
      const double off = glm::distance(at, want);
      // Written as a negated <= so that a NaN distance fails the check too; a distance equal to
      // the tolerance passes.
      if (!(off <= c.numbers.at(3)))
        throw std::runtime_error("expected '" + c.path + "' within " + std::to_string(c.numbers.at(3)) +
                                 " of " + text(want) + ", it is at " + text(at) + " (" + std::to_string(off) +
                                 " away)");
      break;
    }
    case Kind::PhysicsSteps:
      // Each frame is given exactly the fixed step as its duration. The stop request is tested
      // before each one, so a quit during the loop ends it short of the count.
      for (long long i = 0; i < c.count && !runner.stopRequested(); ++i) e.frame(e.time().fixedDeltaTime());
      break;
    default:
      break;
  }
}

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
