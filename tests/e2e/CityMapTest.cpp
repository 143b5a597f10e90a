// The shipped city is one map: the city bench's long route, planned on the
// road graph the generator wrote, is driven by the real truck on the real
// streamed city from the first district to the farthest ones and back
// across, over the expressway, its ramps and the avenues' junctions,
// without leaving the road.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "e2e/GameProcess.hpp"

namespace boleia::e2e {
namespace {

using json = nlohmann::json;

TEST(CityMapTest, TheTruckDrivesAcrossTheShippedCityOverTheExpresswayToItsEnd) {
  TempDir tmp;
  const ProcessResult r =
      runProcess(gameExe(), {"--headless", "--bench", "city", "--route", "long", "--assets",
                             std::string(BOLEIA_SOURCE_DIR) + "/assets", "--data-dir", tmp / "data"});
  ASSERT_EQ(r.status, 0) << r.err;
  const json line = json::parse(r.out, nullptr, false);
  ASSERT_TRUE(line.is_object()) << r.out;
  EXPECT_EQ(line["finished"], true) << r.out;
  EXPECT_GE(line["driven_m"].get<double>(), 3000.0);
  EXPECT_GE(line["expressway_m"].get<double>(), 300.0);
  EXPECT_GE(line["junctions"].get<int>(), 2);
  EXPECT_GE(line["districts"].size(), 2u);
  // Never off its lane, and never stuck (a turn too tight to take backs
  // the truck up): the lanes end at the edge of each crossing.
  EXPECT_LT(line["worst_off_route_m"].get<double>(), 4.0) << "at " << line["worst_off_route_at_m"];
  EXPECT_EQ(line["backups"], 0);
  EXPECT_EQ(r.err.find("stands"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace boleia::e2e
