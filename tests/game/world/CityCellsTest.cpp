#include "world/CityCells.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/world/WorldFixture.hpp"
#include "platform/resources/ResourceLibrary.hpp"
#include "platform/scene/CellLoader.hpp"

namespace boleia::test {
namespace {

namespace fs = std::filesystem;

constexpr float kCell = 100.f;
constexpr int kSide = 4;
constexpr int kBudget = 16;

// A city of 4 x 4 cells of 100 m, each a file of its own: a ground slab
// (top at y = 0), three buildings and a kinematic sign.
class CityCellsTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    std::string tmpl = (fs::temp_directory_path() / "boleia-city-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    dir = tmpl;
    fs::create_directories(dir / "Cidade");
    for (int i = 0; i < kSide; ++i)
      for (int j = 0; j < kSide; ++j) writeCell(i, j);
    engine->services().provide(std::make_shared<CellLoader>(dir));
    engine->createScene("Cidade");

    truck = &object("Caminhao");
    truck->transform().setPosition({50, 1, 50});
    truck->addComponent<BoxCollider>().size = glm::vec3(2.f);
    body = &truck->addComponent<RigidBody>();
    body->mass = 1000.f;

    // Its fields set before it awakes, as a scene file does.
    GameObject& city = object("Celulas");
    city.setActive(false);
    cells = &add<CityCells>(city);
    for (int j = 0; j < kSide; ++j)
      for (int i = 0; i < kSide; ++i) cells->celulas.push_back(name(i, j));
    cells->tamanhoCelula = kCell;
    cells->alvos = {truck};
    cells->raioFixo = 150.f;
    cells->raioFisica = 60.f;
    cells->margem = 20.f;
    cells->orcamentoPorQuadro = kBudget;
    cells->latenciaQuadros = 3;
    city.setActive(true);
  }
  void TearDown() override {
    WorldFixture::TearDown();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  static std::string name(int i, int j) { return "Celula_" + std::to_string(i) + "_" + std::to_string(j); }
  void writeCell(int i, int j) const {
    std::ostringstream s;
    // Written from the cell's corner, as the city's generator writes them.
    s << R"({"objects": [{"name": ")" << name(i, j) << R"(", "position": [50, 0, 50], "children": [
      {"name": "Chao", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [100, 1, 100]}}]},
      {"name": "Predios", "children": [)";
    // Each cell's first building is a mesh of its own (its height).
    for (int k = 0; k < 3; ++k)
      s << (k ? "," : "") << R"({"name": "Predio)" << k << R"(", "position": [)" << (k * 20 - 20)
        << R"(, 5, 30], "components": [{"type": "BoxCollider", "fields": {"size": [8, 10, 8]}}, )"
        << R"({"type": "MeshRenderer"}, {"type": "ProceduralMesh", "fields": {"generator": "box", "size": [8, )"
        << (k == 0 ? 10 + i + kSide * j : 10) << R"(, 8]}}]})";
    s << R"(]},
      {"name": "Placa", "position": [30, 1, -30], "components": [
        {"type": "BoxCollider"}, {"type": "RigidBody", "fields": {"isKinematic": true}}]}]}]})";
    std::ofstream(dir / "Cidade" / (name(i, j) + ".json"), std::ios::binary) << s.str();
  }

  GameObject* cellRoot(int i, int j) const { return engine->findObject("Celulas/" + name(i, j)); }
  bool groundOn(int i, int j) const {
    GameObject* g = engine->findObject("Celulas/" + name(i, j) + "/Chao");
    return g && g->getComponent<BoxCollider>()->isActiveAndEnabled();
  }
  // Every object under the streamer, counted.
  std::size_t objectsUnderCity() const {
    std::size_t n = 0;
    std::vector<const GameObject*> stack{engine->findObject("Celulas")};
    while (!stack.empty()) {
      const GameObject* o = stack.back();
      stack.pop_back();
      for (std::size_t k = 0; k < o->childCount(); ++k) {
        ++n;
        stack.push_back(o->child(k));
      }
    }
    return n;
  }
  void loadAround() {
    for (int k = 0; k < 200 && (cells->pendentes > 0 || cells->trabalhoQuadro > 0); ++k) frames();
    frames();
  }

  fs::path dir;
  GameObject* truck = nullptr;
  RigidBody* body = nullptr;
  CityCells* cells = nullptr;
};

TEST_F(CityCellsTest, TheTruckStartsOnGroundAndTheCellsWithinTheRadiusFollow) {
  frames();
  // The cell under the truck was built at once, with its physics.
  EXPECT_EQ(cells->urgentes, 1);
  EXPECT_TRUE(groundOn(0, 0));
  loadAround();
  // Within 150 m of (50, 50): the cells up to two away along an axis, the
  // diagonal neighbour; (2, 1) is 158 m away.
  EXPECT_EQ(cells->listaCarregadas, "Celula_0_0 Celula_1_0 Celula_2_0 Celula_0_1 Celula_1_1 Celula_0_2");
  EXPECT_EQ(cells->carregadas, 6);
  EXPECT_EQ(cells->objetos, 6 * 7);
  EXPECT_EQ(objectsUnderCity(), 6u * 7u);
  EXPECT_EQ(cellRoot(2, 1), nullptr);
  // Physics only within 60 m: the truck's cell and the two beside it.
  EXPECT_EQ(cells->comFisica, 3);
  EXPECT_TRUE(groundOn(1, 0));
  EXPECT_TRUE(groundOn(0, 1));
  EXPECT_FALSE(groundOn(1, 1));
  EXPECT_FALSE(groundOn(2, 0));
  auto* sign = engine->findObject("Celulas/Celula_2_0/Placa");
  ASSERT_NE(sign, nullptr);
  EXPECT_FALSE(sign->getComponent<RigidBody>()->enabled());
  EXPECT_TRUE(engine->findObject("Celulas/Celula_0_0/Placa")->getComponent<RigidBody>()->enabled());
  // The truck rests on its cell's ground.
  seconds(1.0);
  EXPECT_NEAR(truck->transform().position().y, 1.f, 0.1f);
}

TEST_F(CityCellsTest, DrivingAcrossTheCityKeepsEveryFrameWithinItsBudgetAndLeavesNothingBehind) {
  const std::size_t startMeshes = ResourceLibrary::of(*engine).meshCount();
  frames();
  loadAround();
  body->isKinematic = true;
  // Across the city on the diagonal at 90 km/h, the pose written each frame.
  const glm::vec3 from{50, 1, 50}, to{350, 1, 350};
  const float length = glm::length(to - from);
  const int drive = static_cast<int>(length / (25.f * static_cast<float>(kFrame)));
  int most = 0;
  for (int f = 0; f <= drive; ++f) {
    const glm::vec3 p = from + (to - from) * (static_cast<float>(f) / static_cast<float>(drive));
    truck->transform().setPosition(p);
    frames();
    most = std::max(most, cells->trabalhoQuadro);
    const int i = static_cast<int>(p.x / kCell), j = static_cast<int>(p.z / kCell);
    ASSERT_TRUE(groundOn(i, j)) << "frame " << f << " at " << p.x << ", " << p.z;
  }
  // One object's work (here at most three units) may pass the budget
  // when it is the first of its slice; no frame did more.
  EXPECT_LE(most, kBudget + 2);
  EXPECT_GT(most, kBudget / 2);  // the budget was used
  EXPECT_EQ(cells->urgentes, 1) << "a cell had to be finished at once on the way";
  loadAround();
  // The six within 150 m of the end, and two that were loaded on the way
  // and are still within the 20 m margin (158 m).
  EXPECT_EQ(cells->listaCarregadas,
            "Celula_2_1 Celula_3_1 Celula_1_2 Celula_2_2 Celula_3_2 Celula_1_3 Celula_2_3 Celula_3_3");
  EXPECT_EQ(cellRoot(0, 0), nullptr);
  EXPECT_EQ(objectsUnderCity(), 8u * 7u);
  EXPECT_EQ(cells->objetos, 8 * 7);
  // The meshes of the cells passed went with them: the library holds its
  // own, the buildings' shared box and one mesh per cell still loaded.
  EXPECT_EQ(ResourceLibrary::of(*engine).meshCount(), startMeshes + 1 + 8);
}

TEST_F(CityCellsTest, AJumpAcrossTheCityLandsOnGroundBuiltBeforeTheNextStep) {
  frames();
  loadAround();
  // A city button's jump to the far corner, as CIDADEINICIAR writes it.
  truck->transform().setPosition({350, 1, 350});
  frames();
  EXPECT_EQ(cells->urgentes, 2);
  EXPECT_TRUE(groundOn(3, 3));
  seconds(1.0);
  EXPECT_NEAR(truck->transform().position().y, 1.f, 0.1f);
  loadAround();
  EXPECT_EQ(cellRoot(0, 0), nullptr);
  EXPECT_EQ(objectsUnderCity(), 6u * 7u);
}

TEST_F(CityCellsTest, TheRunnerCanEmptyTheCityAndLoadItAtOnce) {
  frames();
  call(*cells, "descarregarTudo");
  EXPECT_EQ(cells->carregadas, 0);
  EXPECT_EQ(cells->listaCarregadas, "");
  cells->alvos.clear();  // nothing to keep near
  frames();
  EXPECT_EQ(objectsUnderCity(), 0u);

  cells->alvos = {truck};
  cells->raioFixo = 250.f;
  call(*cells, "carregarAgora");
  EXPECT_EQ(cells->pendentes, 0);
  // Every cell within 250 m of (50, 50).
  EXPECT_EQ(cells->carregadas, 11);
  EXPECT_EQ(objectsUnderCity(), 11u * 7u);
}

TEST_F(CityCellsTest, ACellThatCannotBeReadIsLoggedAndTheRestStream) {
  std::ofstream(dir / "Cidade" / "Celula_1_0.json")
      << R"({"objects": [{"name": "X", "components": [{"type": "Nada"}]}]})";
  frames();
  loadAround();
  EXPECT_EQ(cells->carregadas, 6);
  EXPECT_EQ(cellRoot(1, 0), nullptr);
  EXPECT_EQ(objectsUnderCity(), 5u * 7u);
  bool logged = false;
  for (const LogLine& l : engine->log().captured())
    logged = logged ||
             l.text.find("Celula_1_0.json: /objects/0/components/0/type: unknown component type 'Nada'") !=
                 std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace boleia::test
