// Driving a truck from a script through the player's inputs, its readings
// in the dump and the drive log.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/GameProcess.hpp"

namespace boleia::e2e {
namespace {

using json = nlohmann::json;

// A 4x2 tractor on a 100 m yard: the chassis at 1 m, wheels touching at half travel.
constexpr const char* kYard = R"({"objects": [
  {"name": "Chao", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [100, 1, 100]}}]},
  {"name": "Caminhao", "tag": "Truck", "position": [0, 1, -40],
   "components": [{"type": "BoxCollider", "fields": {"size": [2.5, 1.2, 6], "center": [0, 0.3, 0]}},
                  {"type": "RigidBody", "fields": {"mass": 8200}},
                  {"type": "VehicleController", "fields": {"config": "4x2"}}],
   "children": [
     {"name": "Roda0", "components": [{"type": "WheelCollider", "fields": {"center": [-1.02, -0.33, 1.85]}}]},
     {"name": "Roda1", "components": [{"type": "WheelCollider", "fields": {"center": [1.02, -0.33, 1.85]}}]},
     {"name": "Roda2", "components": [{"type": "WheelCollider", "fields": {"center": [-0.93, -0.33, -1.85]}}]},
     {"name": "Roda3", "components": [{"type": "WheelCollider", "fields": {"center": [0.93, -0.33, -1.85]}}]}
   ]}
]})";

class DriveRunnerTest : public ::testing::Test {
 protected:
  DriveRunnerTest() { writeAssets(tmp, {{"Patio", kYard}}); }
  ProcessResult runScript(const std::string& script) {
    tmp.write("script.txt", script);
    return runProcess(gameExe(), {"--headless", "--assets", tmp / "assets", "--data-dir", tmp / "data",
                                  "--script", tmp / "script.txt"});
  }
  TempDir tmp;
};

TEST_F(DriveRunnerTest, HoldUpDrivesTheTruckAndTheDumpAndLogShowIt) {
  const auto r = runScript(
      "physics-steps 50\n"
      "drive-log Caminhao " +
      tmp / "drive.csv" +
      "\n"
      "hold up\n"
      "physics-steps 250\n"
      "release up\n"
      "dump " +
      tmp / "dump.json" + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const json dump = json::parse(tmp.read("dump.json"));
  const json& v = dump["fields"]["Caminhao:VehicleController"];
  EXPECT_GT(v["speedKmh"].get<double>(), 15.0);
  EXPECT_GT(v["engineRpm"].get<double>(), 590.0);
  EXPECT_GE(v["gear"].get<int>(), 1);
  EXPECT_TRUE(v["engineRunning"].get<bool>());
  EXPECT_TRUE(v["canControl"].get<bool>());
  EXPECT_EQ(v["handbrakeInput"].get<double>(), 0.0);
  EXPECT_LT(v["fuel"].get<double>(), v["fuelCapacity"].get<double>());

  std::istringstream csv(tmp.read("drive.csv"));
  std::string line;
  std::getline(csv, line);
  EXPECT_EQ(line, "time,speed_kmh,rpm,gear,throttle,brake,steer_deg,x,y,z");
  int lines = 0;
  double lastTime = 0;
  while (std::getline(csv, line)) {
    ++lines;
    lastTime = std::stod(line.substr(0, line.find(',')));
  }
  EXPECT_EQ(lines, 250);  // one per physics step
  EXPECT_NEAR(lastTime, 5.0, 1e-3);
}

}  // namespace
}  // namespace boleia::e2e
