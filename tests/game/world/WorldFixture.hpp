#pragma once
// The game fixture with helpers for zones and bodies that the player's
// colliders move through (teleports, taken at the next physics step).

#include <string>

#include "game/GameFixture.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"

namespace boleia::test {

class WorldFixture : public GameFixture {
 protected:
  GameObject& zoneAt(glm::vec3 pos, glm::vec3 size = glm::vec3(4.f)) {
    GameObject& z = object("Zona");
    z.transform().setPosition(pos);
    auto& c = z.addComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = true;
    return z;
  }
  // A floating body with a box collider, tagged.
  GameObject& mover(std::string name, std::string tag, glm::vec3 pos) {
    GameObject& o = object(std::move(name));
    o.setTag(std::move(tag));
    o.transform().setPosition(pos);
    o.addComponent<BoxCollider>().size = glm::vec3(1.f);
    o.addComponent<RigidBody>().useGravity = false;
    return o;
  }
  GameObject& panel(std::string name) { return object(std::move(name)); }
  // Enough frames for at least two physics steps.
  void settle() { frames(4); }
};

}  // namespace boleia::test
