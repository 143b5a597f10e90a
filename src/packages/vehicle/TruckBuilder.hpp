#pragma once
// Builds a truck's objects from its configuration: the chassis with its
// body, box collider and VehicleController, and a child per wheel. For
// tests, benchmarks and scene tools; scenes made by hand carry the same
// objects.

#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace boleia {

class Engine;
class GameObject;

GameObject& buildTruck(Engine& engine, std::string name, std::string_view config, glm::vec3 roadPosition,
                       float yawDegrees = 0.f);

}  // namespace boleia
