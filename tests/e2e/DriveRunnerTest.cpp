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

const std::string kYard = std::string(R"({"objects": [)") + truckYardObjects() + "]}";

class DriveRunnerTest : public ::testing::Test {
 protected:
  // Patio is the one scene written, and the script below names none to load.
  DriveRunnerTest() { writeAssets(tmp, {{"Patio", kYard}}); }
  ProcessResult runScript(const std::string& script) {
    tmp.write("script.txt", script);
    // The data directory sits inside the test's own temporary folder, so nothing saved by one test
    // reaches another.
    return runProcess(gameExe(), {"--headless", "--assets", tmp / "assets", "--data-dir", tmp / "data",
                                  "--script", tmp / "script.txt"});
  }
  TempDir tmp;
};

TEST_F(DriveRunnerTest, HoldUpDrivesTheTruckAndTheDumpAndLogShowIt) {
  // The first 50 steps run before the log is opened, so they add no rows to it. The script asks
  // for no step between the release and the dump, so the dump shows the truck as the 250 driven
  // steps left it.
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
  // Taking the header off first leaves only data rows for the loop to count.
  std::getline(csv, line);
  EXPECT_EQ(line, "time,speed_kmh,rpm,gear,throttle,brake,steer_deg,x,y,z,drive_nm");
  int lines = 0;
  double lastTime = 0;
  while (std::getline(csv, line)) {
    ++lines;
    lastTime = std::stod(line.substr(0, line.find(',')));
  }
  EXPECT_EQ(lines, 250);  // one per physics step
  // 250 steps of 0.02 s make 5.0 s; counting the 50 earlier steps too would give 6.0.
  EXPECT_NEAR(lastTime, 5.0, 1e-3);
}

}  // namespace
}  // namespace boleia::e2e
