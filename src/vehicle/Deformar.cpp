/*
 * Gathers impacts as collisions arrive and turns them into dents in a later physics step.
 * onCollisionEnter adds to running sums held in the truck's local space; fixedUpdate averages
 * them, hands the result to DeformMesh for the listed meshes and clears the sums. The rest shape
 * taken in onEnable ties it together: DeformMesh measures its limit from it and onDisable writes
 * it back, so enabling has to come before any dent.
 */
#include "vehicle/Deformar.hpp"

#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/GameRandom.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsTypes.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace boleia {

BOLEIA_COMPONENT(Deformar) {
  t.field("meshes", &Deformar::meshes);
  t.field("colisores", &Deformar::colisores);
  t.field("danoPorBatida", &Deformar::danoPorBatida);
  t.field("areaDeDeform", &Deformar::areaDeDeform);
  t.field("MaximaDistorcao", &Deformar::MaximaDistorcao);
  t.field("somaDosImpactos", &Deformar::somaDosImpactos);
  t.field("proximoTempoImpacto", &Deformar::proximoTempoImpacto);
  t.field("somaPosicImpactos", &Deformar::somaPosicImpactos);
  t.field("somaVelocidadeImpactos", &Deformar::somaVelocidadeImpactos);
  t.field("rigidB", &Deformar::rigidB);
}

void Deformar::onEnable() {
  // One slot per entry, even for a missing mesh, keeps the indices in step with `meshes`. A
  // skipped slot stays empty, and the size checks later pass over it.
  meshesOriginais.assign(meshes.size(), {});
  for (std::size_t i = 0; i < meshes.size(); ++i) {
    MeshRenderer* filter = meshes[i].get();
    Mesh* mesh = filter ? filter->ownMesh() : nullptr;
    if (!mesh) continue;
    meshesOriginais[i] = mesh->vertices();
    mesh->markDynamic();
  }
}

void Deformar::onDisable() {
  for (std::size_t i = 0; i < meshes.size() && i < meshesOriginais.size(); ++i) {
    MeshRenderer* filter = meshes[i].get();
    Mesh* mesh = filter ? filter->ownMesh() : nullptr;
    // A saved shape is written back only onto a mesh with the same vertex count; a mesh that
    // changed meanwhile keeps its present shape.
    if (!mesh || meshesOriginais[i].size() != mesh->vertexCount()) continue;
    mesh->setVertices(meshesOriginais[i]);
    mesh->recalculateNormals();
    mesh->recalculateBounds();
  }
}

void Deformar::start() {
  rigidB = gameObject().getComponent<RigidBody>();
}

void Deformar::onCollisionEnter(const Collision& collision) {
  if (inert()) return;
  RigidBody* body = rigidB.get();
  if (!body) return;
  glm::vec3 pointSum(0.f);
  glm::vec3 velocitySum(0.f);
  int counted = 0;
  const float relative2 = glm::dot(collision.relativeVelocity, collision.relativeVelocity);
  for (int i = 0; i < collision.contactCount && i < Collision::kMaxContacts; ++i) {
    const ContactPoint& contact = collision.contacts[static_cast<std::size_t>(i)];
    // A contact counts when the body's point moves against the normal faster than 0.6, or when the
    // whole relative speed exceeds about 1.73, the square root of 3. Resting and slow rubbing
    // contacts drop out here.
    const bool counts =
        glm::dot(body->pointVelocity(contact.point), contact.normal) < -0.6f || relative2 > 3.0f;
    if (!counts) continue;
    pointSum += contact.point;
    velocitySum += collision.relativeVelocity;
    ++counted;
  }
  if (counted == 0) return;
  const float n = static_cast<float>(counted);
  const Transform& own = transform();
  ++somaDosImpactos;
  // Kept in local space because the truck may move before fixedUpdate uses the sums. Dividing by n
  // first gives a collision the same weight whether it has one contact or several.
  somaPosicImpactos += own.inverseTransformPoint(pointSum / n);
  somaVelocidadeImpactos += own.inverseTransformDirection(velocitySum / n);
}

void Deformar::fixedUpdate() {
  if (inert()) return;
  const auto now = static_cast<float>(engine().time().time());
  if (now - proximoTempoImpacto < 0.2f || somaDosImpactos < 1) return;
  const auto count = static_cast<float>(somaDosImpactos);
  somaPosicImpactos /= count;
  somaVelocidadeImpactos /= count;
  const Transform& own = transform();
  glm::vec3 impactVelocity(0.f);
  // The test is on the squared length, so an average slower than about 1.22 makes no dent. The
  // 0.02 turns speed into a push: 10 becomes 0.2 before the damage factor.
  if (glm::dot(somaVelocidadeImpactos, somaVelocidadeImpactos) > 1.5f)
    impactVelocity = own.transformDirection(somaVelocidadeImpactos) * 0.02f;
  if (glm::dot(impactVelocity, impactVelocity) > 0.f) {
    const glm::vec3 impactPoint = own.transformPoint(somaPosicImpactos);
    for (std::size_t i = 0; i < meshes.size(); ++i) {
      MeshRenderer* filter = meshes[i].get();
      Mesh* mesh = filter ? filter->ownMesh() : nullptr;
      if (!mesh || i >= meshesOriginais.size()) continue;
      DeformMesh(*mesh, meshesOriginais[i], filter->transform(), impactPoint, impactVelocity);
    }
  }
  // Cleared even when no dent was made: the sums were divided in place above, and weak impacts
  // must not pile up into a later window.
  somaDosImpactos = 0;
  somaPosicImpactos = glm::vec3(0.f);
  somaVelocidadeImpactos = glm::vec3(0.f);
  // Holds this pass's time shifted by up to 0.08 either way. A pass at 10.0 that draws -0.4 stores
  // 9.92, so the next one can come from 10.12.
  proximoTempoImpacto = now + GameRandom::of(engine()).range(-0.4f, 0.4f) * 0.2f;
}

float Deformar::DeformMesh(Mesh& mesh, const std::vector<glm::vec3>& originalMesh,
                           const Transform& localTransform, const glm::vec3& contactPoint,
                           const glm::vec3& contactVelocity) {
  // Dented in place: the same as working on a copy and writing it back, one
  // copy of the whole array cheaper.
  const std::size_t n = mesh.vertexCount();
  if (originalMesh.size() != n) return 0.f;  // the mesh changed under the component
  // Room for every vertex is reserved up front, so the push_back calls below do not reallocate
  // midway.
  if (moved_.capacity() < n) moved_.reserve(n);
  moved_.clear();
  const glm::vec3 p = localTransform.inverseTransformPoint(contactPoint);
  const glm::vec3 v = localTransform.inverseTransformDirection(contactVelocity);
  const RigidBody* body = rigidB.get();
  const float speed = body ? glm::length(body->velocity()) : 0.f;
  // With danoPorBatida at 2, a standing truck gives 2 and one moving at 10 gives 2 * (1 + 2) = 6.
  const float s = danoPorBatida * (1.f + 0.2f * speed);
  const float twiceArea = 2.f * areaDeDeform;
  const float limit2 = MaximaDistorcao * MaximaDistorcao;
  float total = 0.f;
  int dented = 0;
  std::vector<glm::vec3>& vertices = mesh.editSomeVertices();
  // The bounds are gathered on the way (every vertex is visited anyway)
  // rather than in a second pass over the whole array.
  glm::vec3 lo(0.f), hi(0.f);
  // Starts from a real vertex; starting from zero would force the origin into the bounds.
  if (n > 0) lo = hi = vertices[0];
  for (std::size_t k = 0; k < n; ++k) {
    glm::vec3& vertex = vertices[k];
    const glm::vec3 toVertex = vertex - p;
    const float d2 = glm::dot(toVertex, toVertex);
    // areaDeDeform is compared with the squared distance, so 40 reaches about 6.3 units. The
    // weight falls gently over that reach, from 1 at the point to about 0.92 at the edge.
    if (d2 < areaDeDeform) {
      const float d = std::sqrt(d2);
      const float weight = (twiceArea - d) / twiceArea;
      const glm::vec3 dent = v * weight * s;
      vertex += dent;
      // The limit is measured from the rest shape, not from the last dent, so repeated blows
      // cannot add up past it. The returned mean uses the push as it was before this limit.
      const glm::vec3 offset = vertex - originalMesh[k];
      if (glm::dot(offset, offset) > limit2)
        vertex = originalMesh[k] + glm::normalize(offset) * MaximaDistorcao;
      total += glm::length(dent);
      ++dented;
      moved_.push_back(static_cast<std::uint32_t>(k));
    }
    lo = glm::min(lo, vertex);
    hi = glm::max(hi, vertex);
  }
  mesh.markVerticesChanged(moved_);
  mesh.recalculateNormalsAround(moved_);
  mesh.setBounds({lo, hi});
  return dented > 0 ? total / static_cast<float>(dented) : 0.f;
}

}  // namespace boleia
