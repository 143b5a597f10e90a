// The city's road graph: the loader and its checks on small graphs, and the
// shipped graph against the shipped city: every lane reachable from every
// start point, every place on a lane beside it, and no lane running into
// anything solid of the real scene (a wall, a building, a pillar, the
// ground).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "game/GameFixture.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/scene/BuildList.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "world/CityCells.hpp"
#include "world/RoadGraph.hpp"

namespace boleia::test {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(BOLEIA_SOURCE_DIR) / "assets";
const fs::path kShipped = kAssets / "scenes" / "Cidade.estradas.json";

std::string loadErrors(const std::string& text) {
  const fs::path file =
      fs::temp_directory_path() /
      ("estradas-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json");
  std::ofstream(file) << text;
  SceneErrors errors;
  const auto graph = RoadGraph::load(file, errors);
  fs::remove(file);
  std::string out;
  for (const auto& e : errors.all()) out += e.text().substr(e.text().find(": ") + 2) + "\n";
  EXPECT_EQ(graph.has_value(), out.empty()) << out;
  return out;
}

// Two junctions, a lane each way, each going on to the other.
constexpr const char* kTwoWay =
    R"({"cells": {"prefix": "C_", "origin": [0, 0], "size": 250, "columns": 1, "rows": 1},
  "junctions": [
    {"id": 0, "kind": "retorno", "position": [0, 0, 0], "connections": [{"from": 1, "to": [0]}]},
    {"id": 1, "kind": "retorno", "position": [0, 0, 100], "connections": [{"from": 0, "to": [1]}]}],
  "lanes": [
    {"id": 0, "road": "Rua", "from": 0, "to": 1, "width": 3.5, "speedKmh": 40, "points": [[3, 0, 0], [3, 0, 100]]},
    {"id": 1, "road": "Rua", "from": 1, "to": 0, "width": 3.5, "speedKmh": 40, "points": [[-3, 0, 100], [-3, 0, 0]]}],
  "places": [{"kind": "inicio", "name": "Marco", "district": 0, "position": [3, 0, 10], "lane": 0}]})";

std::string with(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(RoadGraphTest, ReadsLanesJunctionsAndPlacesAndGoesOnFromLaneToLane) {
  const fs::path file = fs::temp_directory_path() / "estradas-ida-e-volta.json";
  std::ofstream(file) << kTwoWay;
  SceneErrors errors;
  const auto graph = RoadGraph::load(file, errors);
  fs::remove(file);
  ASSERT_TRUE(graph.has_value());
  ASSERT_EQ(graph->lanes().size(), 2u);
  EXPECT_EQ(graph->lanes()[1].points[0], glm::vec3(-3, 0, 100));
  EXPECT_EQ(graph->junctions()[1].kind, "retorno");
  EXPECT_EQ(graph->places()[0].lane, 0);
  EXPECT_EQ(graph->cells().prefix, "C_");
  EXPECT_FLOAT_EQ(graph->length(0), 100.f);
  ASSERT_EQ(graph->next(0).size(), 1u);
  EXPECT_EQ(graph->next(0)[0], 1);
  EXPECT_EQ(graph->nearestLane({-2, 0, 50}), 1);
  EXPECT_EQ(graph->reachableFrom(0), std::vector<bool>({true, true}));
}

// What does not hold together is named, and the graph is refused.
TEST(RoadGraphTest, ABrokenGraphIsRefusedWithItsFaults) {
  const struct {
    std::string from, to, error;
  } cases[] = {
      {R"("from": 1, "to": [0])", R"("from": 0, "to": [0])", "junction 0: lane 0 does not end here\n"},
      {R"("from": 0, "to": [1])", R"("from": 0, "to": [0])", "junction 1: lane 0 does not start here\n"},
      {R"("id": 1, "road")", R"("id": 7, "road")", "lane 1: its id is 7\n"},
      {R"("from": 1, "to": 0, "width")", R"("from": 1, "to": 5, "width")",
       "lane 1: runs between junctions that do not exist\njunction 0: lane 1 does not end here\n"},
      {R"([[3, 0, 0], [3, 0, 100]])", R"([[3, 0, 0]])", "lane 0: needs at least two points\n"},
      {R"("lane": 0)", R"("lane": 9)", "place Marco: no lane 9\n"},
      {R"("width": 3.5, "speedKmh": 40, "points": [[3)", R"("width": "largo", "speedKmh": 40, "points": [[3)",
       "/lanes/0/width: expected a number, found a string\n"},
      {R"("kind": "inicio")", R"("tipo": "inicio")", "/places/0/tipo: unknown record field 'tipo'\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(loadErrors(with(kTwoWay, c.from, c.to)), c.error) << c.to;
}

class ShippedRoads : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SceneErrors errors;
    auto loaded = RoadGraph::load(kShipped, errors);
    for (const auto& e : errors.all()) ADD_FAILURE() << e.text();
    if (loaded) graph = new RoadGraph(std::move(*loaded));
  }
  static void TearDownTestSuite() {
    delete graph;
    graph = nullptr;
  }
  void SetUp() override { ASSERT_NE(graph, nullptr); }
  static RoadGraph* graph;
};
RoadGraph* ShippedRoads::graph = nullptr;

// A driver who starts at any district's marker can reach every lane of the
// city, the expressway and the ramps included.
TEST_F(ShippedRoads, EveryLaneIsReachableFromEveryStartPoint) {
  int starts = 0;
  for (const RoadPlace& p : graph->places()) {
    if (p.kind != "inicio") continue;
    ++starts;
    const std::int32_t lane = graph->nearestLane(p.position);
    const std::vector<bool> seen = graph->reachableFrom(lane);
    std::vector<std::int32_t> missed;
    for (std::size_t i = 0; i < seen.size(); ++i)
      if (!seen[i]) missed.push_back(static_cast<std::int32_t>(i));
    EXPECT_TRUE(missed.empty()) << p.name << ": " << missed.size() << " lanes out of reach, the first "
                                << graph->lanes()[static_cast<std::size_t>(missed.front())].road << " lane "
                                << missed.front();
  }
  EXPECT_EQ(starts, 10);
  for (const char* road : {"Rua", "Avenida", "Anel", "Expressa", "Rampa", "Rotatoria"})
    EXPECT_TRUE(std::any_of(graph->lanes().begin(), graph->lanes().end(), [&](const RoadLane& l) {
      return l.road == road;
    })) << road;
  EXPECT_TRUE(std::any_of(graph->junctions().begin(), graph->junctions().end(),
                          [](const RoadJunction& j) { return j.kind == "retorno"; }));
}

// Every place of every district has its lane beside it.
TEST_F(ShippedRoads, EveryPlaceIsBesideItsLane) {
  for (const RoadPlace& p : graph->places()) {
    const auto& pts = graph->lanes()[static_cast<std::size_t>(p.lane)].points;
    float nearest = 1e9f;
    for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
      const glm::vec3 ab = pts[k + 1] - pts[k];
      const float t = glm::clamp(glm::dot(p.position - pts[k], ab) / glm::dot(ab, ab), 0.f, 1.f);
      nearest = std::min(nearest, glm::length(glm::vec2(p.position.x, p.position.z) -
                                              glm::vec2(pts[k].x + ab.x * t, pts[k].z + ab.z * t)));
    }
    EXPECT_LT(nearest, 12.f) << p.kind << " " << p.name;
  }
}

// A truck's width and height swept along every lane, a step at a time,
// meets nothing solid of the shipped city: no wall, building, pillar,
// parapet or ground (moving things, the truck and the knock-over signs,
// aside).
class ShippedCityLanes : public GameFixture {};

TEST_F(ShippedCityLanes, NoLaneLeadsIntoAnythingSolid) {
  SceneErrors errors;
  const auto graph = RoadGraph::load(kShipped, errors);
  ASSERT_TRUE(graph.has_value());
  auto build = BuildList::read(FileSceneSource::buildListFile(kAssets), errors);
  ASSERT_TRUE(build.has_value());
  engine->setSceneSource(std::make_unique<FileSceneSource>(kAssets, *build));
  ASSERT_TRUE(engine->loadSceneNow("Cidade"));
  frames(1);
  // The whole city at once, its physics everywhere (it streams round the
  // truck otherwise).
  auto* cells = engine->findComponent<CityCells>();
  ASSERT_NE(cells, nullptr);
  cells->raioFixo = 1e5f;
  cells->raioFisica = 1e5f;
  cells->carregarAgora();
  ASSERT_EQ(cells->comFisica, static_cast<std::int32_t>(cells->celulas.size()));
  PhysicsWorld& world = PhysicsWorld::of(*engine);
  world.flush();
  constexpr float kStep = 2.f;
  const glm::vec3 half(1.1f, 1.7f, kStep / 2);  // 2.2 m wide, from 0.4 m to 3.8 m over the road
  std::vector<Collider*> found;
  int probes = 0, faults = 0;
  for (const RoadLane& lane : graph->lanes()) {
    for (std::size_t k = 0; k + 1 < lane.points.size(); ++k) {
      const glm::vec3 a = lane.points[k], b = lane.points[k + 1];
      const float length = glm::length(b - a);
      if (length < 1e-3f) continue;
      const glm::vec3 dir = (b - a) / length;
      const glm::quat facing = glm::quatLookAt(-dir, glm::vec3(0, 1, 0));
      for (float s = kStep / 2; s < length; s += kStep) {
        const glm::vec3 at = a + dir * s + glm::vec3(0, 0.4f + half.y, 0);
        found.clear();
        world.overlapBox(at, half, facing, found);
        ++probes;
        for (const Collider* c : found) {
          if (c->attachedRigidBody()) continue;
          if (++faults <= 10)
            ADD_FAILURE() << lane.road << " lane " << lane.id << " at (" << at.x << ", " << a.y << ", "
                          << at.z << ") runs into " << c->gameObject().path();
        }
      }
    }
  }
  EXPECT_EQ(faults, 0);
  EXPECT_GT(probes, 10000);
}

}  // namespace
}  // namespace boleia::test
