#pragma once
// Plain physics records shared by bodies, colliders, queries and the hooks
// (Collision, ContactPoint, RaycastHit). No Bullet type appears here or in
// any other public header of this folder (only the world's private
// PhysicsWorldImpl.hpp, which only this folder's .cpp files include).

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

namespace boleia {

class Collider;
class RigidBody;
class GameObject;

// How addForce and friends change a body.
enum class ForceMode : std::int32_t {
  Force = 0,           // newtons, over the next step, scaled by mass
  Acceleration = 1,    // m/s², over the next step, mass ignored
  Impulse = 2,         // N·s, at once, scaled by mass
  VelocityChange = 3,  // m/s, at once, mass ignored
};

// Axes a body may not move or turn along (world axes). Bits, combinable.
enum RigidBodyConstraints : std::int32_t {
  kConstraintsNone = 0,
  kFreezePositionX = 1 << 0,
  kFreezePositionY = 1 << 1,
  kFreezePositionZ = 1 << 2,
  kFreezeRotationX = 1 << 3,
  kFreezeRotationY = 1 << 4,
  kFreezeRotationZ = 1 << 5,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

// Collision layers: a collider is on one layer (0..31); queries take a mask
// of layers; the world's layer matrix says which layers meet.
constexpr int kLayerCount = 32;
constexpr std::uint32_t kAllLayers = 0xffffffffu;
constexpr std::uint32_t layerBit(int layer) {
  return 1u << static_cast<std::uint32_t>(layer & 31);
}

struct ContactPoint {
  glm::vec3 point{0.f};
  // From the other collider towards this one.
  glm::vec3 normal{0.f, 1.f, 0.f};
  float separation = 0.f;  // negative when the shapes overlap
};

// What a component hears in onCollisionEnter: the other side of a solid
// contact that has just begun.
struct Collision {
  static constexpr int kMaxContacts = 4;
  GameObject* gameObject = nullptr;  // the other collider's object
  Collider* collider = nullptr;      // the other collider
  RigidBody* rigidBody = nullptr;    // the other body, null for a static collider
  // Velocity of this side minus the other side's, before the step.
  glm::vec3 relativeVelocity{0.f};
  std::array<ContactPoint, kMaxContacts> contacts{};
  int contactCount = 0;
};

struct RaycastHit {
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f, 1.f, 0.f};
  float distance = 0.f;
  Collider* collider = nullptr;
  RigidBody* rigidBody() const;
  GameObject* gameObject() const;
};

// How a component names its proxy in the physics world: the proxy's slot
// in the world's flat arrays and the slot's generation when it was handed
// out. A slot's generation moves on when its proxy goes, so a handle kept
// past that finds nothing (the world treats it as not in the world) instead
// of whatever took the slot next. Generation 0 is no handle.
struct PhysicsHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  bool valid() const { return generation != 0; }
  bool operator==(const PhysicsHandle&) const = default;
};

// Which side of a character move touched something.
enum CollisionFlags : std::int32_t {
  kCollidedNone = 0,
  kCollidedSides = 1 << 0,
  kCollidedAbove = 1 << 1,
  kCollidedBelow = 1 << 2,
};

}  // namespace boleia
