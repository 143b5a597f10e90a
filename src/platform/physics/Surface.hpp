#pragma once
// What the ground is made of: a tag on a collider's object ("asfalto",
// "grama", "lama") and how rough it is to roll over (0 smooth to 1). The
// city puts one on its ground tiles (grass), on thin zones over the roads
// and the station's apron (asphalt) and over the mud pools. Footsteps and
// the truck's tyres ask what is under them with `Surface::under`.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/physics/PhysicsTypes.hpp"

namespace boleia {

class Collider;
class PhysicsWorld;

class Surface : public Component {
 public:
  std::string kind = "asfalto";
  float roughness = 0.f;

  // The surface under `point`: a ray from `above` metres over it down to
  // `below` metres under it. The first collider whose object carries a
  // Surface wins (a zone too); solid ground without one ends the search
  // (null). Moving bodies, zones without a surface and `self` are passed
  // over. `hits` is the caller's, reused.
  static const Surface* under(const PhysicsWorld& world, const glm::vec3& point, float above, float below,
                              std::vector<RaycastHit>& hits, const Collider* self = nullptr);
};

}  // namespace boleia
