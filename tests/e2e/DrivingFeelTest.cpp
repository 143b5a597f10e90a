// How the truck drives for a player at the keyboard, read from the runner's
// drive log on a long flat road: the gear changes from rest, reverse, how a
// released truck slows, and how the steering keys turn it.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.hpp"

namespace boleia::e2e {
namespace {

// A road 200 m wide and 2 km long in tiles of 100 m, and the yard's 4x2
// tractor at its start, heading along it (+z).
std::string roadScene() {
  std::string objects;
  for (int i = -2; i < 20; ++i)
    for (int j = -1; j <= 1; ++j)
      objects += R"({"name": "Estrada", "position": [)" + std::to_string(j * 100) + ", -0.5, " +
                 std::to_string(i * 100) +
                 R"(], "components": [{"type": "BoxCollider", "fields": {"size": [100, 1, 100]}}]},)";
  return std::string(R"({"objects": [)") + objects + yardTruck("[0, 1, 0]", "[0, 0, 0]") + R"(,
  {"name": "Camera", "position": [0, 5, -12], "components": [
    {"type": "ChaseCamera", "fields": {"target": "Caminhao"}},
    {"type": "CameraOrbit", "fields": {"camera": "Camera", "lookArea": "Olhar"}}]},
  {"name": "Olhar", "components": [{"type": "TouchLookArea", "fields": {"sensitivity": 1}}]}]})";
}

// A 5% slope (2.86 degrees) 400 m long, and the tractor on it facing up
// (yaw 0) or down (yaw 180), parked: handbrake on, engine stopped.
std::string slopeScene(int yaw) {
  const std::string tilt = "-2.862";
  return R"({"objects": [{"name": "Rampa", "position": [0, -0.5, 0], "rotation": [)" + tilt + R"(, 0, 0],
   "components": [{"type": "BoxCollider", "fields": {"size": [60, 1, 400]}}]},)" +
         yardTruck("[0, 1, 0]",
                   "[" + (yaw == 0 ? tilt : std::string("2.862")) + ", " + std::to_string(yaw) + ", 0]",
                   R"(, "handbrakeInput": 1, "engineRunning": false)") +
         "]}";
}

// One line of the drive log, by column name.
using Row = std::map<std::string, double>;

// The log's first row at `t` seconds or later (its last when it ends first).
const Row& rowAt(const std::vector<Row>& log, double t) {
  for (const Row& r : log)
    if (r.at("time") >= t) return r;
  return log.back();
}

std::vector<Row> readLog(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  std::vector<std::string> names;
  for (std::stringstream h(line); std::getline(h, line, ',');) names.push_back(line);
  std::vector<Row> rows;
  while (std::getline(in, line)) {
    Row r;
    std::stringstream cells(line);
    for (const std::string& n : names) {
      std::string cell;
      std::getline(cells, cell, ',');
      r[n] = std::stod(cell);
    }
    rows.push_back(r);
  }
  return rows;
}

class DrivingFeelTest : public ::testing::Test {
 protected:
  DrivingFeelTest() {
    writeAssets(
        tmp, {{"Estrada", roadScene()}, {"RampaSubindo", slopeScene(0)}, {"RampaDescendo", slopeScene(180)}});
  }
  // Settles the truck, logs it and plays `script` (in `scene`, when given).
  std::vector<Row> drive(const std::string& script, const std::string& scene = "") {
    const std::string load = scene.empty() ? "" : "load " + scene + "\n";
    tmp.write("script.txt",
              load + "physics-steps 100\ndrive-log Caminhao " + tmp / "drive.csv" + "\n" + script);
    const auto r = runProcess(gameExe(), {"--headless", "--assets", tmp / "assets", "--data-dir",
                                          tmp / "data", "--script", tmp / "script.txt"});
    EXPECT_EQ(r.status, 0) << r.err;
    return readLog(tmp.read("drive.csv"));
  }
  TempDir tmp;
};

// Full throttle from rest: one gear at a time, never back within a second,
// each shift 0.3 to 0.8 s of reduced drive; the truck pulls all the while.
TEST_F(DrivingFeelTest, FromRestTheGearsGoUpOneAtATimeWithShortShifts) {
  const std::vector<Row> log = drive("hold up\nseconds 30\n");
  ASSERT_GT(log.size(), 1000u);
  int shifts = 0;
  double lastUp = -1e9;
  for (std::size_t i = 1; i < log.size(); ++i) {
    const int from = static_cast<int>(log[i - 1].at("gear")), to = static_cast<int>(log[i].at("gear"));
    if (from == to || from <= 0) continue;
    const double t = log[i].at("time");
    EXPECT_EQ(to, from + 1) << "at " << t << " s";
    if (to < from) {
      EXPECT_GT(t - lastUp, 1.0) << "back down at " << t << " s";
    } else {
      lastUp = t;
      ++shifts;
    }
  }
  EXPECT_GE(shifts, 6);
  // Round each upshift below the limiter the drive is reduced (under 90% of
  // the old gear's before it and the new gear's after it) for 0.3 to 0.8 s.
  int timed = 0;
  for (std::size_t i = 30; i + 40 < log.size(); ++i) {
    if (log[i].at("gear") <= log[i - 1].at("gear") || log[i].at("speed_kmh") > 80.0) continue;
    const double before = 0.9 * std::min(log[i - 25].at("drive_nm"), log[i + 40].at("drive_nm"));
    std::size_t a = i, b = i;
    while (a > 0 && log[a - 1].at("drive_nm") < before) --a;
    while (b + 1 < log.size() && log[b + 1].at("drive_nm") < before) ++b;
    const double reduced = log[b].at("time") - log[a].at("time") + 0.02;
    EXPECT_GE(reduced, 0.3) << "the shift at " << log[i].at("time") << " s";
    EXPECT_LE(reduced, 0.8) << "the shift at " << log[i].at("time") << " s";
    ++timed;
  }
  EXPECT_GE(timed, 5);
  EXPECT_GT(log.back().at("speed_kmh"), 60.0);
}

// Braking hard from 60 km/h to walking pace and pulling away again: the
// box goes down as the truck slows and up again as it gathers speed, never
// back the other way within a second.
TEST_F(DrivingFeelTest, BrakingAndPullingAwayAgainNeverHunts) {
  const std::vector<Row> log = drive(
      "hold up\nseconds 9\nrelease up\nhold down\nseconds 2.8\n"
      "release down\nhold up\nseconds 6\n");
  double lastChange = -1e9;
  int lastWay = 0, changes = 0;
  for (std::size_t i = 1; i < log.size(); ++i) {
    const double from = log[i - 1].at("gear"), to = log[i].at("gear");
    if (from == to || from <= 0) continue;
    const int way = to > from ? 1 : -1;
    const double t = log[i].at("time");
    if (way != lastWay && lastWay != 0) {
      EXPECT_GT(t - lastChange, 1.0) << "back at " << t << " s";
    }
    lastWay = way;
    lastChange = t;
    ++changes;
  }
  EXPECT_GE(changes, 8);
  EXPECT_GT(log.back().at("speed_kmh"), 20.0);
}

// Reverse holds its one gear and the engine runs steadily in it.
TEST_F(DrivingFeelTest, ReverseHoldsItsGearAtASteadyEngineSpeed) {
  const std::vector<Row> log = drive("hold down\nseconds 12\n");
  double lo = 1e9, hi = 0;
  for (const Row& r : log) {
    if (r.at("time") < 1.0) continue;
    EXPECT_EQ(r.at("gear"), -1) << r.at("time");
    if (r.at("time") < 6.0) continue;
    lo = std::min(lo, r.at("rpm")), hi = std::max(hi, r.at("rpm"));
  }
  EXPECT_LT(hi - lo, 200.0) << lo << " to " << hi << " rpm";
  EXPECT_LT(hi, 2000.0);
  EXPECT_LT(log.back().at("speed_kmh"), -4.0);
}

// Released at 50 km/h on the flat it slows like a heavy truck, still in gear.
TEST_F(DrivingFeelTest, AReleasedTruckSlowsFrom50ToBelow20InTwentyToFortySeconds) {
  const std::vector<Row> log = drive("hold up\nseconds 8\nrelease up\nseconds 50\n");
  const double released = 8.0;  // the log starts after the settling steps
  double at50 = -1, at20 = -1;
  for (const Row& r : log) {
    if (r.at("time") <= released + 0.1) continue;
    if (at50 < 0 && r.at("speed_kmh") <= 50.0) at50 = r.at("time");
    if (at50 >= 0 && at20 < 0 && r.at("speed_kmh") < 20.0) at20 = r.at("time");
    if (at20 < 0) {
      EXPECT_GE(r.at("gear"), 1) << r.at("time");
    }
  }
  ASSERT_GT(at50, 0) << "the truck reached 50 km/h";
  ASSERT_GT(at20, 0) << "below 20 km/h in 50 s";
  EXPECT_GE(at20 - at50, 20.0);
  EXPECT_LE(at20 - at50, 40.0);
  std::printf("50 to 20 km/h in %.1f s\n", at20 - at50);
}

// At about 20 km/h a 0.6 s tap of a steering key moves the truck over by
// about a lane; held, the key turns it round a corner.
TEST_F(DrivingFeelTest, ATapChangesLaneAndAHoldTurnsACorner) {
  const std::vector<Row> log = drive(
      "hold up\nseconds 3.5\nrelease up\nseconds 1\n"
      "hold right\nseconds 0.6\nrelease right\nseconds 3\n"
      "hold up\nseconds 1\nrelease up\nhold left\nseconds 5\nrelease left\nseconds 1\n");
  auto at = [&](double t) { return rowAt(log, t); };
  const double t0 = 3.5 + 1.0;
  const Row tap = at(t0);
  EXPECT_GT(tap.at("speed_kmh"), 15.0);
  EXPECT_LT(tap.at("speed_kmh"), 28.0);
  const Row after = at(t0 + 3.6);
  const double sideways = after.at("x") - tap.at("x");
  EXPECT_GT(std::abs(sideways), 0.5) << "the tap steered";
  EXPECT_LT(std::abs(sideways), 3.0) << "about a lane, not over the curb";
  // The hold: the heading turns by a corner's quarter turn or more.
  const Row a = at(t0 + 4.6), b = at(t0 + 4.6 + 0.1);
  const Row c = at(t0 + 4.6 + 5.0), d = at(t0 + 4.6 + 5.1);
  const double h0 = std::atan2(b.at("x") - a.at("x"), b.at("z") - a.at("z"));
  const double h1 = std::atan2(d.at("x") - c.at("x"), d.at("z") - c.at("z"));
  double turn = std::remainder(h1 - h0, 2 * M_PI) * 180 / M_PI;
  EXPECT_LT(turn, -80.0) << "left";
  std::printf("tap: %.2f m over; hold: %.0f degrees\n", sideways, turn);
}

// The truck's figures from the drive log: unladen, full throttle takes it
// from rest to 80 km/h in 15 to 25 s; top gear at 85 km/h turns the engine
// at 1,200 to 1,400 rpm; full brake from 80 km/h stops it in 45 to 60 m.
TEST_F(DrivingFeelTest, TheTractorsFiguresFromRestToEightyAndBackToRest) {
  double at80 = -1, topRpm = -1;
  for (const Row& r : drive("hold up\nseconds 25\n")) {
    if (at80 < 0 && r.at("speed_kmh") >= 80.0) at80 = r.at("time");
    if (topRpm < 0 && r.at("speed_kmh") >= 85.0) {
      EXPECT_EQ(r.at("gear"), 12);
      topRpm = r.at("rpm");
    }
  }
  // Braked as soon as it passed 80 km/h.
  const std::vector<Row> log = drive("hold up\nseconds 17.2\nrelease up\nhold down\nseconds 8\n");
  double braking = -1, stopped = -1;
  for (std::size_t i = 0; i < log.size(); ++i) {
    const Row& r = log[i];
    if (r.at("brake") > 0 && braking < 0 && r.at("speed_kmh") <= 80.0) braking = static_cast<double>(i);
    if (braking >= 0 && stopped < 0 && r.at("speed_kmh") < 0.1) stopped = static_cast<double>(i);
  }
  ASSERT_GT(at80, 0) << "80 km/h reached";
  EXPECT_GE(at80, 15.0);
  EXPECT_LE(at80, 25.0);
  ASSERT_GT(braking, 0) << "braked from 80 km/h";
  ASSERT_GT(stopped, 0) << "came to rest";
  const Row& a = log[static_cast<std::size_t>(braking)];
  const Row& b = log[static_cast<std::size_t>(stopped)];
  EXPECT_GT(log[static_cast<std::size_t>(braking) - 1].at("speed_kmh"), 80.0)
      << "the brake went on above 80 km/h";
  const double distance = std::hypot(b.at("x") - a.at("x"), b.at("z") - a.at("z"));
  EXPECT_GE(distance, 45.0);
  EXPECT_LE(distance, 60.0);
  std::printf("0-80 km/h %.1f s; top gear at 85 km/h %.0f rpm; 80 km/h to rest %.1f m\n", at80, topRpm,
              distance);
  EXPECT_GE(topRpm, 1200.0);
  EXPECT_LE(topRpm, 1400.0);
}

// Parked on a 5% slope with the handbrake on and the engine stopped, facing
// up or down: it does not move.
TEST_F(DrivingFeelTest, TheHandbrakeHoldsItOnAFivePercentSlope) {
  for (const char* scene : {"RampaSubindo", "RampaDescendo"}) {
    SCOPED_TRACE(scene);
    const std::vector<Row> log = drive("seconds 30\n", scene);
    ASSERT_GT(log.size(), 1000u);
    const Row& a = log.front();
    const Row& b = log.back();
    EXPECT_NEAR(b.at("y") - a.at("y"), 0.0, 0.01);
    const double moved = std::hypot(b.at("x") - a.at("x"), b.at("z") - a.at("z"));
    EXPECT_LT(moved, 0.02) << "metres in 30 s";
    std::printf("%s: %.4f m in 30 s\n", scene, moved);
  }
}

// M chooses the manual box: the truck pulls in its start gear up to the
// governor until the driver shifts with left Shift (up) and left Ctrl
// (down), a downshift that would over-rev the engine being refused; the
// choice is still there when the game starts again.
TEST_F(DrivingFeelTest, TheManualBoxShiftsOnTheKeysAndIsRemembered) {
  const std::vector<Row> log = drive(
      "key m\nhold up\nseconds 5\nkey \"left shift\"\nseconds 2\nkey \"left shift\"\nseconds 2\n"
      "key \"left ctrl\"\nseconds 1\nrelease up\nhold down\nseconds 1\nrelease down\n"
      "key \"left ctrl\"\nseconds 1.5\nexpect-field Caminhao:VehicleController.manualGearbox true\n");
  auto at = [&](double t) { return rowAt(log, t); };
  EXPECT_EQ(at(4.9).at("gear"), 3);
  EXPECT_GT(at(4.9).at("rpm"), 2000.0) << "held in its gear to the governor";
  EXPECT_EQ(at(6.9).at("gear"), 4);
  EXPECT_EQ(at(8.9).at("gear"), 5);
  EXPECT_EQ(at(9.9).at("gear"), 5) << "down at the governor: refused";
  EXPECT_EQ(log.back().at("gear"), 4);
  EXPECT_LT(log.back().at("speed_kmh"), 20.0);
  int changes = 0;
  for (std::size_t i = 1; i < log.size(); ++i) changes += log[i].at("gear") != log[i - 1].at("gear");
  EXPECT_EQ(changes, 3) << "only the driver's shifts";
  // Started again on the same saved game.
  drive("expect-pref CambioManual 1\nexpect-field Caminhao:VehicleController.manualGearbox true\n");
}

// The 4x2's exhaust brake: two stages on R, each slowing the released
// truck harder than its engine and drivetrain alone.
TEST_F(DrivingFeelTest, TheExhaustBrakeSlowsTheReleasedTruckInStages) {
  double lost[3] = {};
  for (int stages = 0; stages < 3; ++stages) {
    std::string script = "hold up\nseconds 8\nrelease up\n";
    for (int i = 0; i < stages; ++i) script += "key r\nframes 1\n";
    script +=
        "seconds 8\nexpect-field Caminhao:VehicleController.retarderStage " + std::to_string(stages) + "\n";
    const std::vector<Row> log = drive(script);
    double start = -1;
    for (const Row& r : log)
      if (start < 0 && r.at("time") >= 8.2) start = r.at("speed_kmh");
    lost[stages] = start - log.back().at("speed_kmh");
    std::printf("exhaust brake stage %d: %.1f km/h lost in 7.8 s\n", stages, lost[stages]);
  }
  EXPECT_GT(lost[1], 1.4 * lost[0]);
  EXPECT_GT(lost[2], 1.3 * lost[1]);
}

// A drag of the look area swings the chase camera round the truck; it stays
// there while the finger is down and swings back behind the truck (90
// degrees a second) 1.5 s after it is lifted.
TEST_F(DrivingFeelTest, ADragSwingsTheChaseCameraRoundWhereItStaysUntilTheTruckDrives) {
  const std::string yaw = "expect-field Camera:ChaseCamera.orbitYaw ";
  const std::string pitch = "expect-field Camera:ChaseCamera.orbitPitch ";
  // Standing still: a free look round the truck, which stays put; a drag
  // down raises the camera, no higher than the limit.
  drive("set Olhar:TouchLookArea.held true\nset Olhar:TouchLookArea.Delta [30,-80]\nframes 1\n" + yaw +
        "30 0.01\n" + pitch + "-35 0.01\nseconds 3\n" + yaw + "30 0.01\n" +
        "set Olhar:TouchLookArea.held false\nset Olhar:TouchLookArea.Delta [0,25]\nframes 1\n" + pitch +
        "-10 0.01\nseconds 4\n" + yaw + "30 0.01\n" + pitch + "-10 0.01\n" +
        // Driving, it swings back behind at 90 degrees a second.
        "push Caminhao 0 0 5\nseconds 0.2\n" + yaw + "12 0.6\nseconds 0.3\n" + yaw + "0 0.01\n" + pitch +
        "0 0.01\n");
}

}  // namespace
}  // namespace boleia::e2e
