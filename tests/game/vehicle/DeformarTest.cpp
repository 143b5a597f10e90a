#include <gtest/gtest.h>

#include <cmath>

#include "game/GameFixture.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsTypes.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshGen.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/Label.hpp"
#include "state/DataGame.hpp"
#include "vehicle/ConsertarCaminhao.hpp"
#include "vehicle/Deformar.hpp"
#include "world/MessageArea.hpp"

namespace boleia::test {
namespace {

constexpr double kStep = 0.02;  // one physics step a frame

// A truck floating still, with one body mesh: a row of vertices along x at
// 0, 1, 2 ... (triangles fan them so normals exist).
class Dents : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine->createScene("Estrada", 0);
    PhysicsWorld::of(*engine);
    truck = &engine->createObject("Caminhao");
    truck->addComponent<BoxCollider>();
    body = &truck->addComponent<RigidBody>();
    body->useGravity = false;
    body->sleepThreshold = 0;
    GameObject& cab = engine->createObject("Cabine", truck);
    renderer = &cab.addComponent<MeshRenderer>();
    auto mesh = std::make_shared<Mesh>("cabine");
    std::vector<glm::vec3> vertices;
    for (int i = 0; i < 12; ++i) vertices.push_back({static_cast<float>(i), 0.f, static_cast<float>(i % 2)});
    mesh->setVertices(vertices);
    std::vector<std::uint32_t> tris;
    for (std::uint32_t i = 0; i + 2 < 12; ++i) tris.insert(tris.end(), {i, i + 1, i + 2});
    mesh->setTriangles(tris);
    mesh->recalculateNormals();
    renderer->mesh = mesh;
    source = mesh;
    deformar = &add<Deformar>(*truck);
    deformar->meshes.push_back(renderer);
    deformar->colisores.push_back(truck->getComponent<BoxCollider>());
    // Re-enable so the rest shape is taken with the lists filled in.
    deformar->setEnabled(false);
    deformar->setEnabled(true);
    step();
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) engine->frame(kStep);
  }
  static Collision hit(glm::vec3 point, glm::vec3 relativeVelocity, glm::vec3 normal = {0, 1, 0},
                       int contacts = 1) {
    Collision c;
    c.relativeVelocity = relativeVelocity;
    c.contactCount = contacts;
    for (int i = 0; i < contacts; ++i) c.contacts[static_cast<std::size_t>(i)] = {point, normal, 0.f};
    return c;
  }
  const std::vector<glm::vec3>& vertices() { return renderer->ownMesh()->vertices(); }
  // Runs physics steps until the waiting impacts have been handled.
  void untilPass() {
    for (int i = 0; i < 50 && deformar->somaDosImpactos > 0; ++i) step();
  }

  GameObject* truck = nullptr;
  RigidBody* body = nullptr;
  MeshRenderer* renderer = nullptr;
  std::shared_ptr<Mesh> source;
  Deformar* deformar = nullptr;
};

TEST_F(Dents, ContactTestsDecideWhatCounts) {
  struct Case {
    const char* name;
    glm::vec3 relative;
    glm::vec3 bodyVelocity;
    glm::vec3 normal;
    bool counts;
  };
  // squared relative speed exactly 3.0 and dot exactly -0.6: neither test passes
  const float r3 = std::sqrt(3.0f);
  const Case cases[] = {
      {"relative exactly 3.0, dot 0", {r3, 0, 0}, {0, 0, 0}, {0, 1, 0}, false},
      {"relative above 3.0", {1.8f, 0, 0}, {0, 0, 0}, {0, 1, 0}, true},
      {"dot exactly -0.6", {0.1f, 0, 0}, {0, -0.6f, 0}, {0, 1, 0}, false},
      {"dot below -0.6", {0.1f, 0, 0}, {0, -0.7f, 0}, {0, 1, 0}, true},
  };
  for (const Case& c : cases) {
    deformar->somaDosImpactos = 0;
    deformar->somaVelocidadeImpactos = glm::vec3(0.f);
    body->setVelocity(c.bodyVelocity);
    body->setAngularVelocity(glm::vec3(0.f));
    deformar->onCollisionEnter(hit({1, 0, 0}, c.relative, c.normal));
    EXPECT_EQ(deformar->somaDosImpactos, c.counts ? 1 : 0) << c.name;
  }
}

TEST_F(Dents, TwoCollisionsInOneWindowMakeOneDentAtTheMeanPoint) {
  // Game time is below 0.2 s: the impacts wait.
  body->setVelocity(glm::vec3(0.f));
  // Four contacts weigh as one: the mean is vertex 3 at (3, 0, 1), where a
  // mean weighted by contacts would be nearest vertex 1.
  deformar->onCollisionEnter(hit({1, 0, 1}, {0, 2, 0}, {0, 1, 0}, 4));
  deformar->onCollisionEnter(hit({5, 0, 1}, {0, 2, 0}, {0, 1, 0}, 1));
  EXPECT_EQ(deformar->somaDosImpactos, 2);
  EXPECT_LT(engine->time().time(), 0.2);
  step();
  EXPECT_EQ(deformar->somaDosImpactos, 2) << "waits for game time 0.2";
  untilPass();
  EXPECT_GE(engine->time().time(), 0.2 - 1e-6);
  EXPECT_EQ(deformar->somaDosImpactos, 0);
  EXPECT_EQ(deformar->somaPosicImpactos, glm::vec3(0.f));
  // The vertex at the dent's centre moved most; the distortion limit (2.5)
  // holds everything.
  const auto& v = vertices();
  const auto& rest = deformar->meshesOriginais[0];
  float most = 0.f;
  std::size_t at = 0;
  for (std::size_t k = 0; k < v.size(); ++k) {
    const float moved = glm::length(v[k] - rest[k]);
    EXPECT_LE(moved, 2.5f + 1e-5f);
    if (moved > most + 1e-6f) most = moved, at = k;
  }
  EXPECT_EQ(at, 3u);
  EXPECT_GT(most, 0.f);
  // The window restarts between 0.12 and 0.28 s after the pass.
  const float now = static_cast<float>(engine->time().time());
  EXPECT_GE(deformar->proximoTempoImpacto, now - 0.08f - 1e-5f);
  EXPECT_LE(deformar->proximoTempoImpacto, now + 0.08f + 1e-5f);
}

TEST_F(Dents, AveragedVelocityOfExactly1_5IsDroppedButClearsTheWindow) {
  step(12);  // past 0.2 s
  deformar->somaDosImpactos = 1;
  deformar->somaPosicImpactos = {3, 0, 1};
  deformar->somaVelocidadeImpactos = {1.f, 0.5f, 0.5f};
  ASSERT_EQ(glm::dot(deformar->somaVelocidadeImpactos, deformar->somaVelocidadeImpactos), 1.5f);
  const std::vector<glm::vec3> before = vertices();
  step();
  EXPECT_EQ(vertices(), before);
  EXPECT_EQ(deformar->somaDosImpactos, 0);
  EXPECT_EQ(deformar->somaVelocidadeImpactos, glm::vec3(0.f));
  EXPECT_NEAR(deformar->proximoTempoImpacto, engine->time().time(), 0.08 + 1e-5);
}

TEST_F(Dents, DeformMeshFallOffLimitAndStrength) {
  Mesh& mesh = *renderer->ownMesh();
  const Transform& at = renderer->transform();
  // A vertex at squared distance exactly areaDeDeform stays put: with area 4
  // the point (0,0,0) reaches x = 2 exactly (vertex 2 sits at z = 0).
  deformar->areaDeDeform = 4.f;
  body->setVelocity(glm::vec3(0.f));
  float mean = deformar->DeformMesh(mesh, deformar->meshesOriginais[0], at, {0, 0, 0}, {0, 0.1f, 0});
  EXPECT_GT(mean, 0.f);
  EXPECT_EQ(vertices()[2], deformar->meshesOriginais[0][2]);
  EXPECT_NE(vertices()[0], deformar->meshesOriginais[0][0]);
  // Vertex 0 at the point: weight 1, dent = v × s with s = danoPorBatida.
  EXPECT_NEAR(vertices()[0].y, 0.2f, 1e-6f);

  // Strength at 10 m/s is three times danoPorBatida.
  deformar->setEnabled(false);
  deformar->setEnabled(true);
  body->setVelocity({10, 0, 0});
  deformar->DeformMesh(mesh, deformar->meshesOriginais[0], at, {0, 0, 0}, {0, 0.1f, 0});
  EXPECT_NEAR(vertices()[0].y, 0.6f, 1e-5f);

  // Pushed again and again it stops at MaximaDistorcao; a push sideways then
  // slides it along that limit.
  for (int i = 0; i < 30; ++i)
    deformar->DeformMesh(mesh, deformar->meshesOriginais[0], at, vertices()[0], {0, 0.5f, 0});
  const glm::vec3 rest = deformar->meshesOriginais[0][0];
  EXPECT_NEAR(glm::length(vertices()[0] - rest), 2.5f, 1e-5f);
  EXPECT_NEAR(vertices()[0].y, 2.5f, 1e-5f);
  deformar->DeformMesh(mesh, deformar->meshesOriginais[0], at, vertices()[0], {0.5f, 0, 0});
  EXPECT_NEAR(glm::length(vertices()[0] - rest), 2.5f, 1e-5f);
  EXPECT_GT(vertices()[0].x, rest.x + 0.1f);
  EXPECT_LT(vertices()[0].y, 2.5f);
}

TEST_F(Dents, DisableRestoresExactlyAndEnableTakesTheNewRestShape) {
  const Mesh& mesh = *renderer->ownMesh();
  const std::vector<glm::vec3> rest = mesh.vertices();
  const std::vector<glm::vec3> restNormals = mesh.normals();
  body->setVelocity(glm::vec3(0.f));
  deformar->DeformMesh(*renderer->ownMesh(), deformar->meshesOriginais[0], renderer->transform(), {3, 0, 0},
                       {0, 0.5f, 0});
  ASSERT_NE(mesh.vertices(), rest);
  deformar->setEnabled(false);
  EXPECT_EQ(mesh.vertices(), rest);
  EXPECT_EQ(mesh.normals(), restNormals);
  deformar->setEnabled(true);
  EXPECT_EQ(deformar->meshesOriginais[0], rest);
  EXPECT_TRUE(mesh.isDynamic());
  // The shared source mesh was never touched.
  EXPECT_NE(source.get(), &mesh);
  EXPECT_EQ(source->vertices(), rest);
}

TEST_F(Dents, EmptyListsMakeTheComponentInert) {
  deformar->colisores.clear();
  deformar->onCollisionEnter(hit({1, 0, 0}, {0, 100, 0}));
  EXPECT_EQ(deformar->somaDosImpactos, 0);
}

TEST_F(Dents, TheRepairIsPaidAndTakesEveryDentOut) {
  GameObject& board = engine->createObject("Aviso");
  auto& message = board.addComponent<TextLabel>();
  auto& repair = add<ConsertarCaminhao>(*truck);
  repair.deformar = deformar;
  repair.mensagem = &message;
  const std::vector<glm::vec3> rest = vertices();
  body->setVelocity(glm::vec3(0.f));
  deformar->DeformMesh(*renderer->ownMesh(), deformar->meshesOriginais[0], renderer->transform(), {3, 0, 1},
                       {0, 0.5f, 0});
  const std::vector<glm::vec3> dented = vertices();
  ASSERT_NE(dented, rest);

  DataGame::Result = 499.f;
  call(repair, "Consertar");
  EXPECT_EQ(vertices(), dented) << "short of money: nothing repaired";
  EXPECT_EQ(DataGame::Result, 499.f);
  EXPECT_EQ(message.text(), "DINHEIRO INSUFICIENTE!");
  step(151);
  EXPECT_EQ(message.text(), "");

  // With a message area the refusal goes there, for 3 seconds, not into the label.
  GameObject& lines = engine->createObject("Mensagens");
  auto& line = engine->createObject("Linha1", &lines).addComponent<TextLabel>();
  auto& area = add<MessageArea>(lines);
  area.linhas = {&line};
  repair.area = &area;
  call(repair, "Consertar");
  EXPECT_EQ(message.text(), "");
  EXPECT_EQ(area.mostrando, (std::vector<std::string>{"DINHEIRO INSUFICIENTE!"}));
  EXPECT_EQ(area.restante, (std::vector<float>{3.f}));

  DataGame::Result = 600.f;
  call(repair, "Consertar");
  EXPECT_EQ(vertices(), rest);
  EXPECT_EQ(DataGame::Result, 100.f);
  EXPECT_TRUE(deformar->enabled());
}

TEST(DentNormals, PartialRecomputeEqualsAFullOneBitForBit) {
  Mesh full = *makeSubdividedBox({2.f, 2.f, 2.f}, 24);
  full.recalculateNormals();
  Mesh partial = full;
  // Move a patch of vertices, then recompute one fully and one around the patch.
  std::vector<std::uint32_t> moved;
  auto vs = full.vertices();
  for (std::uint32_t k = 0; k < vs.size(); ++k)
    if (vs[k].x > 0.6f) {
      vs[k] *= 0.8f;
      moved.push_back(k);
    }
  ASSERT_FALSE(moved.empty());
  full.setVertices(vs);
  full.recalculateNormals();
  partial.setVertices(vs);
  partial.recalculateNormalsAround(moved);
  ASSERT_EQ(full.normals().size(), partial.normals().size());
  for (std::size_t k = 0; k < vs.size(); ++k) {
    ASSERT_EQ(full.normals()[k].x, partial.normals()[k].x) << k;
    ASSERT_EQ(full.normals()[k].y, partial.normals()[k].y) << k;
    ASSERT_EQ(full.normals()[k].z, partial.normals()[k].z) << k;
  }
}

}  // namespace
}  // namespace boleia::test
