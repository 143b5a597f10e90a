/*
 * Feeds the gamepad from two sources, blows and rough ground. onCollisionEnter asks for one rumble
 * and sets blowLeft; update counts that down and holds back the rough-ground requests until it
 * reaches zero, then renews them in short overlapping pieces.
 */
#include "vehicle/GamepadRumble.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/physics/PhysicsTypes.hpp"
#include "platform/physics/RigidBody.hpp"
#include "vehicle/GroundSurface.hpp"

namespace boleia {

BOLEIA_COMPONENT(GamepadRumble) {
  t.field("ground", &GamepadRumble::ground);
  t.field("minImpulse", &GamepadRumble::minImpulse);
  t.field("fullImpulse", &GamepadRumble::fullImpulse);
  t.field("seconds", &GamepadRumble::seconds);
  t.field("roughFullKmh", &GamepadRumble::roughFullKmh);
  t.field("lastStrength", &GamepadRumble::lastStrength);
  t.field("roughStrength", &GamepadRumble::roughStrength);
  t.field("blowLeft", &GamepadRumble::blowLeft);
}

namespace {
constexpr float kRoughAskEvery = 0.1f;  // s between asks while on rough ground
constexpr float kRoughAskFor = 0.15f;   // s each ask lasts: they overlap, so it never stops in between
constexpr float kRoughMin = 0.04f;      // weaker than this is not felt
}  // namespace

void GamepadRumble::awake() {
  if (!ground) ground = gameObject().getComponent<GroundSurface>();
}

void GamepadRumble::update() {
  const float dt = engine().time().deltaTime();
  blowLeft = std::max(0.f, blowLeft - dt);
  sinceRoughAsk_ += dt;
  const GroundSurface* under = ground.get();
  const RigidBody* body = gameObject().getComponent<RigidBody>();
  const float kmh = body ? glm::length(body->velocity()) * 3.6f : 0.f;
  // Roughness 0.5 at 20 km/h with roughFullKmh at 40 gives 0.25. The floor of 1 on the divisor
  // prevents dividing by zero.
  roughStrength = under ? std::clamp(under->roughness * kmh / std::max(roughFullKmh, 1.f), 0.f, 1.f) : 0.f;
  // The reading above is refreshed even when no rumble is asked for.
  if (roughStrength < kRoughMin || blowLeft > 0.f || sinceRoughAsk_ < kRoughAskEvery) return;
  sinceRoughAsk_ = 0.f;
  engine().input().rumble(roughStrength * 0.7f, roughStrength * 0.25f, kRoughAskFor);
}

void GamepadRumble::onCollisionEnter(const Collision& collision) {
  const RigidBody* body = gameObject().getComponent<RigidBody>();
  if (!body) return;
  const float impulse = body->collisionImpulse(collision);
  if (impulse < minImpulse) return;
  // With the default limits, 30000 gives 0.5, while 3000 gives 0.05 and is raised to 0.2 so a blow
  // that counts can be felt. Using the larger limit as divisor keeps it sensible if fullImpulse is
  // set below minImpulse.
  lastStrength = std::clamp(impulse / std::max(fullImpulse, minImpulse), 0.2f, 1.f);
  blowLeft = seconds;
  engine().input().rumble(lastStrength, lastStrength * 0.6f, seconds);
}

}  // namespace boleia
