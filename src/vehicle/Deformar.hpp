#pragma once
// Crash dents on the truck's body. Solid collisions are collected as they
// come; at most once per short window (0.12 to 0.28 s of game time) the
// collected impacts are averaged into one point and one velocity, and every
// vertex of the listed body meshes near the point is pushed along the
// velocity, harder the faster the truck goes, never farther than
// MaximaDistorcao from its rest position. Disabling the component repairs
// the body (the rest vertices come back); enabling takes the current shape
// as the new rest shape.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"

namespace boleia {

class Collider;
class Mesh;
class MeshRenderer;
class RigidBody;
class Transform;

class Deformar : public Component {
 public:
  std::vector<ComponentRef<MeshRenderer>> meshes;
  std::vector<ComponentRef<Collider>> colisores;
  float danoPorBatida = 2.f;
  float areaDeDeform = 40.f;
  float MaximaDistorcao = 2.5f;
  std::int32_t somaDosImpactos = 0;
  float proximoTempoImpacto = 0.f;
  glm::vec3 somaPosicImpactos{0.f};
  glm::vec3 somaVelocidadeImpactos{0.f};
  // Rest vertex positions, one slot per entry of `meshes`.
  std::vector<std::vector<glm::vec3>> meshesOriginais;
  ComponentRef<RigidBody> rigidB;

  // Dents one mesh; returns the mean length of the dents applied (0 when no
  // vertex was near). Public for the benchmark and the tests.
  float DeformMesh(Mesh& mesh, const std::vector<glm::vec3>& originalMesh, const Transform& localTransform,
                   const glm::vec3& contactPoint, const glm::vec3& contactVelocity);

  void onEnable() override;
  void onDisable() override;
  void start() override;
  void fixedUpdate() override;
  void onCollisionEnter(const Collision& collision) override;

 private:
  bool inert() const { return meshes.empty() || colisores.empty(); }
  // Kept between passes so a pass allocates nothing.
  std::vector<std::uint32_t> moved_;
};

}  // namespace boleia
