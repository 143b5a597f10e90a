#pragma once
// The dump's body entry of an object with a rigid body.

#include <nlohmann/json.hpp>

namespace boleia {

class GameObject;

// Adds "body": {position, rotation (w x y z), velocity, angularVelocity,
// sleeping, kinematic} to an object's dump entry when it has a rigid body.
void addBodyState(const GameObject& o, nlohmann::ordered_json& entry);

}  // namespace boleia
