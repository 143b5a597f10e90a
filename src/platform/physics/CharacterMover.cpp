#include "platform/physics/CharacterMover.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace boleia {

BOLEIA_COMPONENT(CharacterMover) {
  t.field("isTrigger", &Collider::isTrigger);
  t.field("center", &Collider::center);
  t.field("layer", &Collider::layer);
  t.field("radius", &CharacterMover::radius);
  t.field("height", &CharacterMover::height);
  t.field("stepOffset", &CharacterMover::stepOffset);
  t.field("slopeLimit", &CharacterMover::slopeLimit);
  t.field("skinWidth", &CharacterMover::skinWidth);
}

void CharacterMover::describe(ShapeDesc& out) const {
  out.kind = ShapeKind::Capsule;
  out.center = center;
  out.radius = radius;
  out.height = std::max(height, 2 * radius);
  out.direction = 1;
}

namespace {
constexpr int kSlideIterations = 4;
}

std::int32_t CharacterMover::move(const glm::vec3& displacement) {
  PhysicsWorld& world = PhysicsWorld::of(engine());
  Transform& t = transform();
  const glm::vec3 up(0.f, 1.f, 0.f);
  const glm::vec3 start = t.position();
  const glm::vec3 offset = center * t.lossyScale();
  const float r = std::max(radius, 1e-3f);
  const float h = std::max(height, 2 * r);
  const float skin = std::max(skinWidth, 1e-4f);
  const float walkable = std::cos(glm::radians(std::clamp(slopeLimit, 0.f, 90.f)));
  flags_ = kCollidedNone;

  glm::vec3 pos = start + offset;  // capsule centre
  const float feet = glm::dot(pos, up) - h * 0.5f;
  auto sweep = [&](const glm::vec3& delta, RaycastHit& hit) {
    // Moves `pos` as far along `delta` as it goes; true on a hit.
    const float len = glm::length(delta);
    if (len < 1e-7f) return false;
    float fraction = 1;
    if (!world.sweepCapsule(*this, r, h, pos, pos + delta, hit, fraction)) {
      pos += delta;
      return false;
    }
    // Up to the touch, then the skin's width back out along the normal, so
    // the next sweep never starts inside what was hit.
    pos += delta * fraction + hit.normal * skin;
    return true;
  };

  const float vertical = glm::dot(displacement, up);
  const glm::vec3 horizontal = displacement - up * vertical;
  const bool walking = glm::length(horizontal) > 1e-6f;

  // 1. Up: the step height when walking, plus any upward part of the move.
  const float stepUp = walking ? std::max(stepOffset, 0.f) + 3 * skin : 0.f;
  const float rise = stepUp + std::max(vertical, 0.f);
  const glm::vec3 beforeRise = pos;
  RaycastHit hit;
  if (rise > 0 && sweep(up * rise, hit)) flags_ |= kCollidedAbove;
  const float risen = glm::dot(pos - beforeRise, up);

  // 2. Across: slide along what is hit.
  glm::vec3 remaining = horizontal;
  for (int i = 0; i < kSlideIterations && glm::length(remaining) > 1e-6f; ++i) {
    const glm::vec3 from = pos;
    if (!sweep(remaining, hit)) break;
    flags_ |= kCollidedSides;
    const glm::vec3 done = pos - from;
    remaining -= done;
    // Walls slide in the horizontal plane. A walkable face is followed only
    // where it starts within a step of the feet (a slope, not the edge on
    // top of a wall).
    glm::vec3 n = hit.normal;
    const bool slope = glm::dot(n, up) >= walkable && glm::dot(hit.point, up) <= feet + stepOffset + skin;
    if (!slope) {
      n -= up * glm::dot(n, up);
      if (glm::length(n) < 1e-5f) break;
      n = glm::normalize(n);
    }
    remaining -= n * glm::dot(remaining, n);
    remaining -= up * glm::dot(remaining, up);
  }

  // 3. Down: undo the step height and any downward part of the move, and
  // land on what is there.
  const float fall = vertical > 0.f ? std::max(risen - vertical, 0.f) : risen - vertical;
  const float probe = vertical <= 0.f ? 2 * skin : 0.f;
  grounded_ = false;
  glm::vec3 down = -up * (fall + probe);
  bool touched = false;
  for (int i = 0; i < kSlideIterations && glm::length(down) > 1e-6f; ++i) {
    const glm::vec3 from = pos;
    if (!sweep(down, hit)) break;
    touched = true;
    // Ground: a walkable face, or the edge of a step within reach of the feet.
    const float edge = glm::dot(hit.point, up) - feet;
    if (glm::dot(hit.normal, up) >= walkable || (edge > -skin && edge <= stepOffset + skin)) {
      grounded_ = true;
      flags_ |= kCollidedBelow;
      break;
    }
    // Too steep to stand on (an edge, a steep slope): slide down off it.
    flags_ |= kCollidedSides;
    down -= pos - from;
    down -= hit.normal * glm::dot(down, hit.normal);
  }
  if (!touched) pos += up * probe;  // nothing under the probe: it was only a look

  t.setPosition(pos - offset);
  world.moved(*this);
  const float dt = engine().time().deltaTime();
  velocity_ = dt > 0 ? (t.position() - start) / dt : glm::vec3(0.f);
  return flags_;
}

}  // namespace boleia
