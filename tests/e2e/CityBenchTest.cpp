// The city bench run headless for a few frames: its one JSON line, the
// truck it drives, and cities it cannot drive.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/GameProcess.hpp"

namespace boleia::e2e {
namespace {

using json = nlohmann::json;

constexpr const char* kMenu = R"({"objects": [{"name": "Titulo"}]})";

// A city of one yard with its own truck, 40 m from the yard's far edge.
const std::string kYardCity = std::string(R"({"objects": [)") + truckYardObjects() + "]}";

ProcessResult runBench(const std::string& assets, int frames, const std::string& dataDir) {
  return runProcess(gameExe(), {"--headless", "--bench", "city", "--assets", assets, "--data-dir", dataDir,
                                "--warmup", "2", "--frames", std::to_string(frames)});
}

json onlyLine(const ProcessResult& r) {
  EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
  return json::parse(r.out, nullptr, false);
}

TEST(CityBenchTest, ShippedCityPrintsOneLineWithEveryFigure) {
  TempDir tmp;
  const auto r = runBench(std::string(BOLEIA_SOURCE_DIR) + "/assets", 5, tmp / "data");
  ASSERT_EQ(r.status, 0) << r.err;
  const json line = onlyLine(r);
  ASSERT_TRUE(line.is_object()) << r.out;
  EXPECT_EQ(line["case"], "city");
  EXPECT_EQ(line["mode"], "headless");
  EXPECT_EQ(line["frames"], 5);
  for (const char* key : {"fps", "cpu_ms_per_frame", "frame_ms", "logic_ms", "physics_ms", "rss_mb",
                          "load_ms", "first_frame_ms", "distance_m"}) {
    ASSERT_TRUE(line.contains(key) && line[key].is_number()) << key << " in " << r.out;
    EXPECT_GE(line[key].get<double>(), 0.0) << key;
  }
  EXPECT_GT(line["load_ms"].get<double>(), 0.0);
  EXPECT_GT(line["first_frame_ms"].get<double>(), 0.0);
  EXPECT_EQ(line["start_button"], true);  // the first city was chosen on its panel
  // Nothing was drawn: no window figures.
  EXPECT_FALSE(line.contains("draw_calls"));
  EXPECT_FALSE(line.contains("gpu_wait_ms"));
}

// The whole route on the shipped city: past the pumps (a pump would hold
// the truck) and on up the road.
TEST(CityBenchTest, TheRouteThroughTheShippedCityPassesThePumps) {
  TempDir tmp;
  const auto r =
      runProcess(gameExe(), {"--headless", "--bench", "city", "--assets",
                             std::string(BOLEIA_SOURCE_DIR) + "/assets", "--data-dir", tmp / "data"});
  ASSERT_EQ(r.status, 0) << r.err;
  const json line = onlyLine(r);
  ASSERT_TRUE(line.is_object()) << r.out;
  EXPECT_GT(line["distance_m"].get<double>(), 70.0) << r.err;
  EXPECT_GT(line["speed_kmh"].get<double>(), 30.0) << r.err;
  EXPECT_EQ(r.err.find("stands"), std::string::npos) << r.err;
}

TEST(CityBenchTest, DrivesTheCitysOwnTruckWithThePlayersKeys) {
  TempDir tmp;
  writeAssets(tmp, {{"Menu", kMenu}, {"Cidade", kYardCity}});
  const auto r = runBench(tmp / "assets", 240, tmp / "data");
  ASSERT_EQ(r.status, 0) << r.err;
  const json line = onlyLine(r);
  ASSERT_TRUE(line.is_object()) << r.out;
  EXPECT_EQ(line["start_button"], false);  // this city has no city-choice panel
  EXPECT_GT(line["distance_m"].get<double>(), 5.0);
  EXPECT_GT(line["speed_kmh"].get<double>(), 10.0);
}

// Nothing to time: no figures, and the reason on stderr.
TEST(CityBenchTest, ACityThatCannotBeDrivenFailsWithoutFigures) {
  const struct {
    std::vector<std::pair<std::string, std::string>> scenes;
    const char* reason;
  } cases[] = {
      {{{"Menu", kMenu}}, "Cidade"},
      {{{"Menu", kMenu}, {"Cidade", kMenu}}, "no truck"},
  };
  for (const auto& c : cases) {
    TempDir tmp;
    writeAssets(tmp, c.scenes);
    const auto r = runBench(tmp / "assets", 5, tmp / "data");
    EXPECT_NE(r.status, 0) << c.reason;
    EXPECT_EQ(r.out, "") << c.reason;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace boleia::e2e
