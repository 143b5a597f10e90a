// The city bench's long route: planned on a small road graph, and driven
// by the route driver on a simple car (a bicycle model) to its end.

#include "app/bench/CityRoute.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/GameProcess.hpp"

namespace boleia {
namespace {

using nlohmann::json;

// A square of streets 1.2 km a side (40 km/h) with junctions J0 (0, 0), J1
// (1200, 0), J2 (1200, 1200), J3 (0, 1200), and an expressway (100 km/h)
// from J0 to J1 bowed out 60 m beside the street. The first start marker
// stands near the end of J3 -> J0; the one other district lies on
// J1 -> J2, reached quickest over the expressway.
constexpr float kSide = 1200;

json squareCity() {
  const glm::vec2 j[4] = {{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}};
  json lanes = json::array();
  const auto lane = [&](int id, int from, int to, const char* road, int speed, std::vector<glm::vec2> via) {
    json points = json::array({{j[from].x, 0, j[from].y}});
    for (glm::vec2 p : via) points.push_back({p.x, 0, p.y});
    points.push_back({j[to].x, 0, j[to].y});
    lanes.push_back({{"id", id},
                     {"road", road},
                     {"from", from},
                     {"to", to},
                     {"width", 3.5},
                     {"speedKmh", speed},
                     {"points", points}});
  };
  for (int k = 0; k < 4; ++k) lane(k, k, (k + 1) % 4, "Rua", 40, {});      // 0..3 round one way
  for (int k = 0; k < 4; ++k) lane(4 + k, (k + 1) % 4, k, "Rua", 40, {});  // 4..7 the other way
  lane(8, 0, 1, "Expressa", 100, {{kSide / 2, -60}});
  // Every lane in may go on to every lane out of its junction.
  json junctions = json::array();
  for (int k = 0; k < 4; ++k) {
    json connections = json::array();
    for (const json& in : lanes) {
      if (in["to"] != k) continue;
      json out = json::array();
      for (const json& o : lanes)
        if (o["from"] == k && o["id"] != in["id"]) out.push_back(o["id"]);
      connections.push_back({{"from", in["id"]}, {"to", out}});
    }
    junctions.push_back(
        {{"id", k}, {"kind", "cruzamento"}, {"position", {j[k].x, 0, j[k].y}}, {"connections", connections}});
  }
  const json places = {
      {{"kind", "inicio"},
       {"name", "Cidades/Marco0"},
       {"district", 0},
       {"position", {0, 0, kSide - 10}},
       {"lane", 3}},
      {{"kind", "bairro"}, {"name", "A"}, {"district", 0}, {"position", {0, 0, kSide / 2}}, {"lane", 3}},
      {{"kind", "bairro"}, {"name", "C"}, {"district", 1}, {"position", {kSide, 0, kSide / 2}}, {"lane", 1}},
  };
  return {{"junctions", junctions}, {"lanes", lanes}, {"places", places}};
}

std::filesystem::path writeGraph(const e2e::TempDir& dir, const json& graph) {
  const std::filesystem::path file = dir / "Cidade.estradas.json";
  std::ofstream(file) << graph.dump();
  return file;
}

TEST(CityRouteTest, TheLongRouteGoesToTheFarthestDistrictsTheQuickestWayOverTheExpressway) {
  e2e::TempDir tmp;
  std::string error;
  const auto route = CityRoute::planLong(writeGraph(tmp, squareCity()), 3000, error);
  ASSERT_TRUE(route) << error;
  // 1190 m down to J0, the expressway, then J1 -> J2.
  const double expressway = 2 * std::hypot(kSide / 2, 60.0);
  EXPECT_NEAR(route->length, 1190 + expressway + kSide, 1.0);
  EXPECT_NEAR(route->expresswayM, expressway, 1.0);
  EXPECT_EQ(route->junctions, 2);
  EXPECT_EQ(route->districts, std::vector<std::string>{"C"});
  EXPECT_EQ(route->points.front(), glm::vec2(0, kSide - 10));
  EXPECT_EQ(route->points.back(), glm::vec2(kSide, kSide));

  // Longer than the map offers: an error, no route.
  EXPECT_FALSE(CityRoute::planLong(writeGraph(tmp, squareCity()), 50000, error));
  EXPECT_NE(error.find("no route of 50000 m"), std::string::npos) << error;
  EXPECT_FALSE(CityRoute::planLong(tmp / "none.json", 3000, error));
  EXPECT_NE(error.find("no road graph"), std::string::npos) << error;
}

TEST(CityRouteTest, TheDriverKeepsToTheRouteAndSlowsForItsTurns) {
  e2e::TempDir tmp;
  std::string error;
  const auto route = CityRoute::planLong(writeGraph(tmp, squareCity()), 3000, error);
  ASSERT_TRUE(route) << error;
  RouteDriver driver(*route);
  // A car on a bicycle model: 5 m between the axles, 0.6 rad of lock at
  // full stick, 2 m/s² at full throttle, 5 m/s² at full brake.
  glm::vec2 p(0, kSide - 10);
  float heading = static_cast<float>(M_PI);  // facing -z, down the lane
  float v = 0;
  constexpr float dt = 1.f / 60.f;
  float fastest = 0, fastestAtTheCorners = 0;
  int frames = 0;
  for (; frames < 60 * 600 && !driver.finished(); ++frames) {
    const glm::vec2 forward(std::sin(heading), std::cos(heading));
    const RouteDriver::Controls c = driver.drive(p, forward, v);
    v = std::max(0.f, v + (c.throttle * 2.f - c.brake * 5.f) * dt);
    heading += v / 5.f * std::tan(c.steer * 0.6f) * dt;
    p += glm::vec2(std::sin(heading), std::cos(heading)) * v * dt;
    fastest = std::max(fastest, v);
    if (glm::length(p - glm::vec2(kSide, 0)) < 4.f || glm::length(p) < 4.f)
      fastestAtTheCorners = std::max(fastestAtTheCorners, v);
  }
  EXPECT_TRUE(driver.finished()) << "at " << p.x << ", " << p.y << " after " << frames << " frames";
  EXPECT_LT(driver.worstOffRoute(), 4.f);
  EXPECT_GT(fastest * 3.6f, 80.f);              // on the expressway
  EXPECT_LT(fastestAtTheCorners * 3.6f, 25.f);  // through the two turns
  EXPECT_LE(fastest * 3.6f, 100.5f);            // never above the limit
}

}  // namespace
}  // namespace boleia
