#include "packages/vehicle/ChaseCamera.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"

namespace boleia {

BOLEIA_COMPONENT(ChaseCamera) {
  t.field("target", &ChaseCamera::target);
  t.field("followDistance", &ChaseCamera::followDistance);
  t.field("height", &ChaseCamera::height);
  t.field("lookHeight", &ChaseCamera::lookHeight);
  t.field("smoothing", &ChaseCamera::smoothing);
  t.field("groundClearance", &ChaseCamera::groundClearance);
  t.field("collisionRadius", &ChaseCamera::collisionRadius);
  t.field("turnLookAhead", &ChaseCamera::turnLookAhead);
  t.field("maxTurnLook", &ChaseCamera::maxTurnLook);
  t.field("orbitYaw", &ChaseCamera::orbitYaw);
  t.field("orbitPitch", &ChaseCamera::orbitPitch);
  t.field("turnLook", &ChaseCamera::turnLook);
}

void ChaseCamera::lateUpdate() {
  GameObject* t = target.get();
  if (!t) return;
  const Transform& tt = t->transform();
  const RigidBody* rb = t->getComponent<RigidBody>();
  const glm::vec3 origin = rb && rb->interpolate ? rb->interpolatedPosition() : tt.position();
  glm::vec3 back = tt.forward();
  back.y = 0;
  back = glm::length(back) > 1e-4f ? glm::normalize(back) : glm::vec3(0, 0, 1);
  const glm::vec3 right(back.z, 0.f, -back.x);  // the truck's right on the ground
  // Swung round the truck by the player's orbit.
  const float yaw = glm::radians(orbitYaw);
  const glm::vec3 dir = back * std::cos(yaw) + right * std::sin(yaw);
  glm::vec3 desired = origin - dir * followDistance + glm::vec3(0, height, 0);
  if (orbitPitch != 0.f) {
    // Round the point it looks at: the same distance, a lower or higher
    // elevation (never below the horizon by more than a little, never
    // straight above).
    const float up = height - lookHeight;
    const float reach = std::sqrt(followDistance * followDistance + up * up);
    const float elevation = std::clamp(std::atan2(up, followDistance) - glm::radians(orbitPitch),
                                       glm::radians(-5.f), glm::radians(80.f));
    desired = origin + glm::vec3(0, lookHeight, 0) - dir * (reach * std::cos(elevation)) +
              glm::vec3(0, reach * std::sin(elevation), 0);
  }
  Transform& me = transform();
  glm::vec3 pos = desired;
  // Into the turn: toward the side the truck yaws (positive y turns it right).
  const float yawRate = rb ? rb->angularVelocity().y : 0.f;
  const float lookWanted = std::clamp(yawRate * turnLookAhead, -maxTurnLook, maxTurnLook);
  if (!snap_ && smoothing > 0) {
    const float k = 1.f - std::exp(-smoothing * engine().time().deltaTime());
    pos = me.position() + (desired - me.position()) * k;
    turnLook += (lookWanted - turnLook) * k;
  } else {
    turnLook = lookWanted;
  }
  snap_ = false;
  const glm::vec3 pivot = origin + glm::vec3(0, lookHeight, 0) + right * turnLook;
  if (PhysicsWorld* world = PhysicsWorld::find(engine())) {
    // Never below the ground: the first solid surface under the camera,
    // looked for from the camera or the point it looks at, whichever is
    // higher (so a roof over the road is not taken for ground; moving
    // bodies, the truck among them, are passed over).
    const float top = std::max(pos.y, pivot.y);
    std::vector<RaycastHit>& hits = hits_;
    hits.clear();
    world->raycastAll({pos.x, top, pos.z}, {0, -1, 0}, top - pos.y + 50.f, hits);
    for (const RaycastHit& h : hits) {
      if (h.collider && &h.collider->gameObject() != t && h.collider->attachedRigidBody() == nullptr) {
        pos.y = std::max(pos.y, h.point.y + groundClearance);
        break;
      }
    }
    // Whatever static stands between the truck and that spot: in front of it.
    const glm::vec3 away = pos - pivot;
    const float reach = glm::length(away);
    RaycastHit hit;
    if (collisionRadius > 0 && reach > 1e-3f &&
        world->sphereCast(pivot, collisionRadius, away, reach, hit, kAllLayers, false, true))
      pos = pivot + away * (std::max(hit.distance, 0.f) / reach);
  }
  me.setPosition(pos);
  const glm::vec3 look = pivot - pos;
  if (glm::length(look) > 1e-4f) me.setRotation(glm::quatLookAtLH(glm::normalize(look), glm::vec3(0, 1, 0)));
}

}  // namespace boleia
