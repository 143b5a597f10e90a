#pragma once
// The runner's physics commands and the body entries of the dump:
//   place <path> <x> <y> <z> [<rx> <ry> <rz>]   teleport (the body keeps its velocity)
//   push <path> <vx> <vy> <vz>                  set the body's velocity
//   expect-near <path> <x> <y> <z> <tolerance>  world position within the distance
//   physics-steps <N>                           N frames of one physics step each

#include <nlohmann/json.hpp>

namespace boleia {

class Runner;
class GameObject;
struct ScriptCommand;

// Throws std::runtime_error with the reason; `object` is the command's
// object (null for physics-steps).
void runPhysicsCommand(Runner& runner, const ScriptCommand& c, GameObject* object);

// Adds "body": {position, rotation, velocity, angularVelocity, sleeping,
// kinematic} to an object's dump entry when it has a rigid body.
void addBodyState(const GameObject& o, nlohmann::ordered_json& entry);

}  // namespace boleia
