/*
 * Frees a kinematic body on a player's hit and makes it kinematic again after a wait. start must
 * run first, because it stores the position and the body reference that the hit and the reset use.
 */
#include "world/PlacaColisao.hpp"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsTypes.hpp"
#include "platform/physics/RigidBody.hpp"

namespace boleia {

BOLEIA_COMPONENT(PlacaColisao) {
  t.field("startPosition", &PlacaColisao::startPosition);
  t.field("resetTime", &PlacaColisao::resetTime);
  t.field("rigidBody", &PlacaColisao::rigidBody);
  t.check([](const PlacaColisao& c, ComponentCheck& k) {
    if (!c.gameObject().getComponent<RigidBody>())
      k.error("", "its object needs a RigidBody: the sign stands and falls by it");
    if (!c.gameObject().getComponent<Collider>())
      k.warning("", "its object has no collider: nothing can hit it");
  });
}

void PlacaColisao::start() {
  startPosition = transform().position();
  rigidBody = getComponent<RigidBody>();
  if (RigidBody* rb = rigidBody.get()) rb->setKinematic(true);
}

void PlacaColisao::onCollisionEnter(const Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->compareTag("Player")) return;
  if (RigidBody* rb = rigidBody.get()) rb->setKinematic(false);
  // With resetTime 2, hits at 0 s and 1.5 s reset the sign at 2 s and 3.5 s.
  startSequence(resetLater(resetTime));
}

Sequence PlacaColisao::resetLater(float seconds) {
  co_await wait::seconds(seconds);
  ResetSign();
}

void PlacaColisao::ResetSign() {
  // Made kinematic first so that physics no longer moves the body when the pose is written.
  if (RigidBody* rb = rigidBody.get()) rb->setKinematic(true);
  transform().setPosition(startPosition);
  // glm takes w first, so this is the identity rotation.
  transform().setRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
}

}  // namespace boleia
