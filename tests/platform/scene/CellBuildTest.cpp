/*
 * Builds pieces of a city under a live engine object in budgeted steps, and reads them through a
 * background loader. A piece goes from JSON on disk to a PreparedCell, then CellBuild makes its
 * objects, adds components, reads and checks their fields, and switches the objects on last. The
 * tests step a build by hand to see how the budget is spent, or call finish to run it to its end.
 * The fixture supplies the temporary folder, the engine with its log captured, and the parent
 * object that pieces hang from.
 */
#include "platform/scene/CellBuild.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "SceneTestTypes.hpp"
#include "platform/core/Engine.hpp"
#include "platform/scene/CellLoader.hpp"
#include "platform/scene/PreparedCell.hpp"

namespace boleia::scenetest {
namespace {

namespace fs = std::filesystem;

// A piece with references inside it, a binding, an inactive object, a
// disabled component and a prefab of the folder above it.
constexpr const char* kPiece = R"({
  "objects": [
    {"name": "Praca", "children": [
       {"name": "Money", "id": "money", "position": [1, 2, 3],
        "components": [{"type": "SceneTestTarget"}]},
       {"name": "Hidden", "active": false, "components": [{"type": "SceneTestTarget"}]},
       {"prefab": "Poste", "name": "Poste1", "position": [5, 0, 0]}
     ]},
    {"name": "Probe", "components": [
      {"type": "SceneTestProbe", "enabled": false, "fields": {
        "count": 7, "other": "Praca/Hidden", "target": "#money",
        "onClick": [{"target": "#money", "component": "SceneTestTarget", "op": "ping"}]}}]}
  ]
})";

// An instance takes its own name but keeps the prefab's children, so Poste1 in the piece brings a
// Lampada below it.
constexpr const char* kPoste = R"({"objects": [{"name": "Poste", "children": [
  {"name": "Lampada", "components": [{"type": "SceneTestTarget"}]}]}]})";

class CellBuildTest : public ::testing::Test {
 protected:
  CellBuildTest() {
    std::string tmpl = (fs::temp_directory_path() / "boleia-cells-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    dir = tmpl;
    fs::create_directories(dir / "Cidade");
    write("Poste.json", kPoste);
    write("Cidade/Celula_0_0.json", kPiece);
    // The log has to be captured from the start, since log() returns only captured lines and the
    // failure tests search them for messages.
    engine.log().setCapture(true);
    engine.log().setConsoleLevel(LogLevel::Error);
    engine.createScene("Cena");
    root = &engine.createObject("Cidade");
  }
  ~CellBuildTest() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void write(const std::string& relative, const std::string& text) const {
    std::ofstream(dir / relative, std::ios::binary) << text;
  }
  // A piece that cannot be parsed still comes back as a PreparedCell; the failure then shows
  // through the build that is given it.
  std::shared_ptr<const PreparedCell> read(const std::string& name) const {
    return std::make_shared<const PreparedCell>(PreparedCell::read(dir, name));
  }
  // Sums the awake counters over the engine's objects, so zero means that no target it visits has
  // awoken yet.
  int awakes() const {
    int n = 0;
    engine.forEachObject([&](GameObject& o) {
      for (const auto& c : o.components())
        if (auto* t = dynamic_cast<SceneTestTarget*>(c.get())) n += t->awakes;
    });
    return n;
  }
  std::string log() {
    std::string out;
    for (const LogLine& l : engine.log().captured()) out += l.text + "\n";
    return out;
  }

  fs::path dir;
  Engine engine;
  // Owned by the engine; the fixture only points at it.
  GameObject* root = nullptr;
};

TEST_F(CellBuildTest, BuildsInSlicesWhatASceneLoadBuildsAndAwakesNothingBeforeTheLastStep) {
  CellBuild build;
  build.begin(read("Cidade/Celula_0_0"), engine, *root, glm::vec3(100, 0, 200));
  ASSERT_TRUE(build.busy()) << log();
  constexpr int kBudget = 3;
  std::int64_t total = 0;
  int steps = 0;
  while (build.busy()) {
    // The phase is read before stepping because one step can finish a phase and use what is left
    // of its budget in the next. Only a step that begins in Activate may find targets already
    // awake.
    const bool switchingOn = build.phase() == CellBuild::Phase::Activate;
    if (!switchingOn) {
      EXPECT_EQ(awakes(), 0) << "step " << steps;
    }
    const int used = build.step(kBudget);
    EXPECT_GE(used, 0);
    // The limit holds because each object here has at most one component: switching such an object
    // on costs two units, which fits in three. An object dearer than the whole budget would exceed
    // it.
    EXPECT_LE(used, kBudget) << "step " << steps;
    total += used;
    ++steps;
    // Stops the test if the build never finishes, instead of looping forever.
    ASSERT_LT(steps, 1000);
  }
  ASSERT_TRUE(build.done()) << log();
  EXPECT_EQ(total, build.totalUnits());
  EXPECT_GT(steps, 5);  // it did take slices

  GameObject* money = engine.findObject("Cidade/Praca/Money");
  GameObject* hidden = engine.findObject("Cidade/Praca/Hidden");
  GameObject* lamp = engine.findObject("Cidade/Praca/Poste1/Lampada");
  GameObject* probeObject = engine.findObject("Cidade/Probe");
  ASSERT_TRUE(money && hidden && lamp && probeObject);
  // Praca, Money, Hidden, Poste1, its Lampada and Probe.
  EXPECT_EQ(build.objects().size(), 6u);
  EXPECT_TRUE(money->activeInHierarchy());
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_TRUE(lamp->activeInHierarchy());
  EXPECT_EQ(money->transform().localPosition(), glm::vec3(1, 2, 3));
  // Only the roots move by the offset.
  EXPECT_EQ(engine.findObject("Cidade/Praca")->transform().localPosition(), glm::vec3(100, 0, 200));
  EXPECT_EQ(probeObject->transform().localPosition(), glm::vec3(100, 0, 200));
  EXPECT_EQ(engine.findObject("Cidade/Praca/Poste1")->transform().localPosition(), glm::vec3(5, 0, 0));
  // The active ones awoke; the hidden one waits for its object.
  EXPECT_EQ(money->getComponent<SceneTestTarget>()->awakes, 1);
  EXPECT_EQ(lamp->getComponent<SceneTestTarget>()->awakes, 1);
  EXPECT_EQ(hidden->getComponent<SceneTestTarget>()->awakes, 0);

  auto* probe = probeObject->getComponent<SceneTestProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_FALSE(probe->enabled());
  EXPECT_EQ(probe->count, 7);
  // The piece says Praca/Hidden while the object now lives at Cidade/Praca/Hidden, so the path is
  // resolved inside the piece. An inactive object can still be referred to.
  EXPECT_EQ(probe->other.get(), hidden);
  // The id names an object, but the field receives that object's SceneTestTarget component.
  EXPECT_EQ(probe->target.get(), money->getComponent<SceneTestTarget>());
  // The binding works although the probe that holds it is disabled.
  probe->onClick.invoke();
  EXPECT_EQ(money->getComponent<SceneTestTarget>()->calls, std::vector<std::string>{"ping()"});
}

TEST_F(CellBuildTest, OneObjectsWorkIsNeverSplitButWaitsForTheNextStep) {
  // An object with five components costs five units to add: with a budget
  // of four it is added alone, in a step of its own.
  write("Cidade/Celula_1_0.json", R"({"objects": [{"name": "A", "components": [
    {"type": "SceneTestTarget"}, {"type": "SceneTestTarget"}, {"type": "SceneTestTarget"},
    {"type": "SceneTestTarget"}, {"type": "SceneTestTarget"}]}, {"name": "B"}]})");
  CellBuild build;
  build.begin(read("Cidade/Celula_1_0"), engine, *root);
  std::vector<int> used;
  while (build.busy()) used.push_back(build.step(4));
  ASSERT_TRUE(build.done()) << log();
  // A and B made (2), A's five added alone (5), B's none (1) and three of
  // five read (4), two read and two checked (4), three checked (3), A
  // switched on with its five alone (6), B (1).
  EXPECT_EQ(used, (std::vector<int>{2, 5, 4, 4, 3, 6, 1}));
}

TEST_F(CellBuildTest, APieceThatFailsLeavesNothingBehindAndNamesItsFile) {
  const struct {
    const char* name;
    const char* text;
    const char* message;
  } cases[] = {
      {"wrong kind", R"({"objects": [{"name": "A"}, {"name": "P", "components": [
          {"type": "SceneTestProbe", "fields": {"count": "sete"}}]}]})",
       "/objects/1/components/0/fields/count"},
      {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nenhum"}]}]})", "Nenhum"},
      {"malformed", R"({"objects": [)", "Celula_2_0.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the "was not built" line of the previous case would satisfy the check of this
    // one.
    engine.log().clearCapture();
    write("Cidade/Celula_2_0.json", c.text);
    CellBuild build;
    build.begin(read("Cidade/Celula_2_0"), engine, *root);
    // Called in every case, including malformed JSON, where there are no objects to build;
    // failed() must hold afterwards either way.
    build.finish();
    EXPECT_TRUE(build.failed());
    // A frame runs before the children are counted, so that a removal left to the frame is not
    // taken for a leftover.
    engine.frame(1.0 / 60);
    EXPECT_EQ(root->childCount(), 0u);
    EXPECT_NE(log().find(c.message), std::string::npos) << log();
    EXPECT_NE(log().find("the piece 'Cidade/Celula_2_0' was not built"), std::string::npos) << log();
  }
}

TEST_F(CellBuildTest, ABuildWhoseParentGoesStopsWithoutTouchingIt) {
  CellBuild build;
  build.begin(read("Cidade/Celula_0_0"), engine, *root);
  // Four units leave the build part way, with work still to do when its parent goes.
  build.step(4);
  engine.destroy(*root);
  engine.frame(1.0 / 60);
  // A generous budget still uses nothing: the build notices that the parent is gone and fails
  // instead of adding to it.
  EXPECT_EQ(build.step(100), 0);
  EXPECT_TRUE(build.failed());
  EXPECT_EQ(engine.findObject("Cidade"), nullptr);
}

TEST_F(CellBuildTest, TheLoaderReadsOnItsWorkerAndHandsEachTicketOutOnce) {
  CellLoader loader(dir);
  const auto good = loader.request("Cidade/Celula_0_0");
  const auto missing = loader.request("Cidade/Celula_9_9");
  const auto climbing = loader.request("../Cidade/Celula_0_0");
  const auto dropped = loader.request("Cidade/Celula_0_0");
  loader.cancel(dropped);
  // Four requests less the cancelled one.
  EXPECT_EQ(loader.outstanding(), 3u);

  // Taken in any order; each waits for its own read.
  const auto m = loader.take(missing);
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->ok);
  ASSERT_FALSE(m->errors.empty());
  EXPECT_NE(m->errors[0].text().find("Celula_9_9.json: cannot read the file"), std::string::npos);
  // A name that climbs out of the folder still gets a ticket and a result, with ok false and the
  // reason in errors. A null result is kept for tickets that have nothing to hand out: spent,
  // cancelled or unknown.
  const auto c = loader.take(climbing);
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->ok);
  EXPECT_NE(c->errors[0].text().find("not a prefab name"), std::string::npos);
  const auto g = loader.take(good);
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->ok);
  EXPECT_EQ(g->doc.objects.size(), 6u);

  EXPECT_EQ(loader.take(good), nullptr);  // spent
  EXPECT_EQ(loader.take(dropped), nullptr);
  EXPECT_EQ(loader.take(12345), nullptr);
  EXPECT_EQ(loader.outstanding(), 0u);
  // Cancelled requests stay in this total, though they leave outstanding at once.
  EXPECT_EQ(loader.stats().requested, 4u);

  // Many at once, and the loader going while some are still queued.
  CellLoader busy(dir);
  // These tickets are discarded, so the loader is destroyed with fifty requests that nobody took.
  for (int i = 0; i < 50; ++i) busy.request("Cidade/Celula_0_0");
  EXPECT_TRUE(busy.take(busy.request("Cidade/Celula_0_0"))->ok);
}

}  // namespace
}  // namespace boleia::scenetest
