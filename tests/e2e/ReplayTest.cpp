// Recording a played session and replaying it: the replay ends in the
// recorded state (the dump's stateHash), and a recording with one input
// changed does not.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/GameProcess.hpp"
#include "platform/core/Engine.hpp"
#include "qa/Recorder.hpp"
#include "qa/Replay.hpp"
#include "qa/RunnerOptions.hpp"
#include "qa/StateHash.hpp"

namespace boleia::e2e {
namespace {

using json = nlohmann::json;

// A 4x2 tractor on a 100 m yard, the game data and money display, and an
// interface with a handbrake button, a volume slider and a name field.
const std::string kYard = std::string(R"({"objects": [
  {"name": "DATA", "tag": "DATA", "components": [{"type": "DataGame"}]},
)") + truckYardObjects() + R"(,
  {"name": "Canvas", "id": "canvas",
   "components": [{"type": "Canvas"},
                  {"type": "Dinheiro", "fields": {"MoneyUI": "Canvas/Dinheiro"}},
                  {"type": "Handbrake", "fields": {"carController": "Caminhao"}}],
   "children": [
     {"name": "Dinheiro", "components": [{"type": "RichTextLabel"}]},
     {"name": "FreioDeMao", "components": [{"type": "Button", "fields": {"onClick": [
       {"target": "#canvas", "component": "Handbrake", "op": "OnHandbrakeButtonClicked"}]}}]},
     {"name": "Volume", "components": [{"type": "Slider"}]},
     {"name": "Nome", "components": [{"type": "InputField"}]}
   ]}
]})";

// Drive off, steer right, pull and let go of the handbrake on the pad and on the button,
// drag the slider, type a name, spend some money, and roll on.
constexpr const char* kDrive =
    "physics-steps 25\n"
    "hold up\n"
    "frames 90\n"
    "hold right\n"
    "frames 40\n"
    "release right\n"
    "pad a\n"
    "frames 5\n"
    "pad a\n"
    "press Canvas/FreioDeMao\n"
    "frames 20\n"
    "pointer-down Canvas/FreioDeMao\n"
    "frames 3\n"
    "pointer-up Canvas/FreioDeMao\n"
    "slider Canvas/Volume 0.75\n"
    "type Canvas/Nome \"Zé\"\n"
    "set :DataGame.Result 4000\n"
    "frames 40\n"
    "release up\n"
    "expect-field Caminhao:VehicleController.canControl true\n"
    "frames 30\n"
    "quit\n";

std::vector<json> lines(const std::string& text) {
  std::vector<json> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(json::parse(line));
  return out;
}

class ReplayTest : public ::testing::Test {
 protected:
  ReplayTest() { writeAssets(tmp, {{"Patio", kYard}}); }

  ProcessResult game(std::vector<std::string> args) {
    args.insert(args.begin(), {"--assets", tmp / "assets"});
    return runProcess(gameExe(), args);
  }

  // A saved game from an earlier session, then the drive recorded over it.
  void recordTheDrive() {
    tmp.write("earlier.txt", "frames 2\nset :DataGame.Result 5000\nframes 2\nquit\n");
    const auto earlier = game({"--headless", "--data-dir", tmp / "data", "--script", tmp / "earlier.txt"});
    ASSERT_EQ(earlier.status, 0) << earlier.err;
    tmp.write("drive.txt", kDrive);
    const auto r = game({"--headless", "--data-dir", tmp / "data", "--script", tmp / "drive.txt", "--record",
                         tmp / "drive.rec", "--dump", tmp / "recorded.json"});
    ASSERT_EQ(r.status, 0) << r.err;
  }

  ProcessResult replay(const std::string& recording, const std::string& dataDir, const std::string& dump) {
    return game({"--replay", tmp / recording, "--data-dir", tmp / dataDir, "--dump", tmp / dump});
  }

  TempDir tmp;
};

// The shipped game from its menu: a rewarded video for money, the garage's
// free truck, the city, a drive on the keyboard with the on-screen steering
// and brake, and quit. (The dump is not recorded: it only looks.)
const std::string kCitySession = std::string(R"(frames 2
ads complete-loads
press Canvas/VideoDinheiro
frames 1
ads finish
frames 1
press Canvas/Jogar
frames 2
)") + kFreeTruckToCity + R"(press Canvas/Painel/Ligar
hold up
seconds 3
pointer-down Canvas/Painel/Direita
seconds 1
pointer-up Canvas/Painel/Direita
dump {moving}
release up
pointer-down Canvas/Painel/Freio
seconds 0.5
pointer-up Canvas/Painel/Freio
seconds 0.5
expect-field Caminhao:VehicleController.canControl true
quit
)";

TEST_F(ReplayTest, ARecordedCityDriveReplaysToTheSameState) {
  const std::string assets = std::string(BOLEIA_SOURCE_DIR) + "/assets";
  std::string session = kCitySession;
  session.replace(session.find("{moving}"), 8, tmp / "moving.json");
  tmp.write("city.txt", session);
  const auto r = runProcess(gameExe(), shippedGame(tmp, {"--script", tmp / "city.txt", "--record",
                                                         tmp / "city.rec", "--dump", tmp / "recorded.json"}));
  ASSERT_EQ(r.status, 0) << r.err;
  const json recorded = json::parse(tmp.read("recorded.json"));
  const std::string hash = recorded["stateHash"].get<std::string>();
  ASSERT_EQ(hash.size(), 16u);
  EXPECT_EQ(recorded["scene"]["name"], "Cidade");
  // Driven off the start marker, and turned right.
  const json moving = json::parse(tmp.read("moving.json"))["fields"]["Caminhao:VehicleController"];
  EXPECT_GT(moving["speedKmh"].get<double>(), 10.0);
  EXPECT_GT(moving["steerAngle"].get<double>(), 1.0);
  const json& truck = recorded["fields"]["Caminhao:VehicleController"];
  const std::string text = tmp.read("city.rec");
  for (const char* event : {R"({"widget":"press","scene":"Inicio","obj":"Canvas/Jogar")",
                            R"({"widget":"press","scene":"Cidade","obj":"Canvas/Painel/Direita")",
                            R"({"key":"up","down":true})", R"({"script":"ads finish"})"})
    EXPECT_NE(text.find(event), std::string::npos) << event;
  EXPECT_EQ(lines(text).back()["stateHash"], hash);

  const auto replayed = runProcess(gameExe(), {"--assets", assets, "--replay", tmp / "city.rec", "--data-dir",
                                               tmp / "replayed", "--dump", tmp / "replayed.json"});
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_NE(replayed.out.find("stateHash " + hash), std::string::npos) << replayed.out;
  const json dump = json::parse(tmp.read("replayed.json"));
  EXPECT_EQ(dump["stateHash"], hash);
  EXPECT_EQ(dump["fields"]["Caminhao:VehicleController"], truck);
  EXPECT_EQ(dump["state"], recorded["state"]);
}

TEST_F(ReplayTest, TheYardDriveReplaysFromItsSavedGame) {
  ASSERT_NO_FATAL_FAILURE(recordTheDrive());
  const json recorded = json::parse(tmp.read("recorded.json"));
  const std::string hash = recorded["stateHash"].get<std::string>();

  // The recording: its start holds the saved game; the inputs come as the
  // engine got them, the script's other lines as written.
  const auto rec = lines(tmp.read("drive.rec"));
  ASSERT_GE(rec.size(), 3u);
  const json& start = rec.front();
  EXPECT_EQ(start["recording"], "boleia");
  bool savedMoney = false;
  for (const json& p : start["prefs"]) savedMoney |= p["key"] == "Dinheiro" && p["value"] == 5000;
  EXPECT_TRUE(savedMoney) << start["prefs"].dump();
  EXPECT_EQ(rec.back()["stateHash"], hash);
  EXPECT_EQ(rec.back()["quit"], true);
  EXPECT_EQ(rec.back()["in"].back(), json({{"script", "quit"}})) << "the quit comes after the last frame";
  const std::string events = tmp.read("drive.rec");
  EXPECT_NE(events.find(R"({"widget":"press","scene":"Patio","obj":"Canvas/FreioDeMao")"), std::string::npos)
      << events;
  EXPECT_NE(events.find(R"({"widget":"slide")"), std::string::npos) << events;
  EXPECT_NE(events.find(R"({"pad":"a","down":true})"), std::string::npos) << events;
  EXPECT_NE(events.find(R"({"widget":"enter")"), std::string::npos) << events;
  EXPECT_NE(events.find(R"({"script":"set :DataGame.Result 4000"})"), std::string::npos) << events;
  EXPECT_EQ(events.find("expect-field"), std::string::npos) << "checks are not recorded";
  EXPECT_EQ(events.find("frames"), std::string::npos) << "frames are ticks";

  // Without --data-dir the replay plays in a folder of its own.
  const auto r = game({"--replay", tmp / "drive.rec", "--dump", tmp / "replayed.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("stateHash " + hash), std::string::npos) << r.out;
  const json replayed = json::parse(tmp.read("replayed.json"));
  EXPECT_EQ(replayed["stateHash"], hash);
  EXPECT_EQ(replayed["prefs"], recorded["prefs"]);
  EXPECT_EQ(replayed["frame"], recorded["frame"]);

  // A folder with a saved game in it is not played over.
  const auto refused = replay("drive.rec", "data", "refused.json");
  EXPECT_NE(refused.status, 0);
  EXPECT_NE(refused.err.find("holds a saved game"), std::string::npos) << refused.err;
}

TEST_F(ReplayTest, OneChangedInputEndsInAnotherState) {
  ASSERT_NO_FATAL_FAILURE(recordTheDrive());
  const std::string hash = json::parse(tmp.read("recorded.json"))["stateHash"].get<std::string>();
  const std::string text = tmp.read("drive.rec");
  struct Case {
    const char* what;
    std::string from, to;
  };
  const std::vector<Case> cases = {
      {"steering left instead of right", R"({"key":"right","down":true})", R"({"key":"left","down":true})"},
      {"the pad's handbrake not pulled", R"({"pad":"a","down":true})", R"({"pad":"x","down":true})"},
      {"a slider dragged elsewhere",
       R"("widget":"slide","scene":"Patio","obj":"Canvas/Volume","at":[2,2],"value":0.75)",
       R"("widget":"slide","scene":"Patio","obj":"Canvas/Volume","at":[2,2],"value":0.5)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << text;
    std::string changed = text;
    changed.replace(at, c.from.size(), c.to);
    tmp.write("changed.rec", changed);
    const auto r = replay("changed.rec", std::string("changed-") + c.what, "changed.json");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("ended in another state than the recording"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("recorded " + hash), std::string::npos) << r.err;
    EXPECT_NE(json::parse(tmp.read("changed.json"))["stateHash"], hash);
  }

  // A widget that is not where the recording has it: the replay says so.
  std::string moved = text;
  const std::string from = R"("obj":"Canvas/FreioDeMao","at":[2,1])";
  const auto at = moved.find(from);
  ASSERT_NE(at, std::string::npos) << text;
  moved.replace(at, from.size(), R"("obj":"Canvas/FreioDeMao","at":[2,2])");
  tmp.write("moved.rec", moved);
  const auto r = replay("moved.rec", "moved", "moved.json");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("'Canvas/FreioDeMao' is not where the recording has it (found 'Canvas/Volume')"),
            std::string::npos)
      << r.err;
}

TEST_F(ReplayTest, ABadRecordingIsRefusedAndACutOneHasNothingToCompare) {
  const std::string start =
      R"({"recording":"boleia","version":1,"scene":"","frameTime":0.02,"culture":"pt-BR","seeds":{"ads":1},)"
      R"("settings":{},"prefs":[],"fixedStep":0.02})";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{\"recording\":\"other\"}\n", ":1: not a recording of this game"},
      {start + "\n{\"tick\":5}\n{\"tick\":3}\n", ":3: ticks must come in order"},
      {start + "\n{\"tick\":0,\"in\":[{\"key\":\"nope\",\"down\":true}]}\n", ":2: unknown key \"nope\""},
      {start + "\n{\"end\":2,\"quit\":false,\"stateHash\":\"0\"}\n{\"tick\":3}\n",
       ":3: nothing may follow the end line"},
      // A recording writes no files where it is replayed.
      {start + "\n{\"tick\":1,\"in\":[{\"script\":\"dump /tmp/elsewhere.json\"}]}\n",
       ":2: 'dump' is not a command a recording holds"},
  };
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(text);
    tmp.write("bad.rec", text);
    const auto r = replay("bad.rec", "bad", "bad.json");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find(error), std::string::npos) << r.err;
  }
  // A recording cut short (the game crashed) plays to its last input and
  // says there is nothing to compare.
  tmp.write("cut.rec",
            start + "\n{\"tick\":0,\"dt\":0.02}\n{\"tick\":5,\"in\":[{\"key\":\"up\",\"down\":true}]}\n");
  const auto cut = replay("cut.rec", "cut", "cut.json");
  EXPECT_NE(cut.status, 0);
  EXPECT_NE(cut.err.find("has no end (the session did not finish)"), std::string::npos) << cut.err;
  EXPECT_EQ(json::parse(tmp.read("cut.json"))["frame"], 5);

  // A replay is not recorded again, nor mixed with a script.
  for (const char* other : {"--record", "--script"}) {
    const auto r = game({"--replay", tmp / "bad.rec", other, tmp / "bad.rec"});
    EXPECT_EQ(r.status, 2) << other;
    EXPECT_NE(r.err.find("excludes"), std::string::npos) << r.err;
  }
}

// A component that presses a key from its frame hook: the game's own doing.
class PressesInItsFrame : public Component {
 public:
  void update() override { engine().input().press(Key::E); }
};

TEST(RecorderTest, RecordsOnlyTheOutermostInputBetweenFrames) {
  TempDir tmp;
  Engine engine;
  engine.createScene("Patio");
  engine.createObject("Botao").addComponent<PressesInItsFrame>();
  RunnerOptions options;
  options.record = tmp / "r.rec";
  std::string error;
  auto recorder = Recorder::start(engine, options, 7, error);
  ASSERT_TRUE(recorder) << error;
  recorder->attach();

  engine.input().press(Key::Up);
  engine.input().press(Key::Up);  // held already: nothing changes
  {
    // What an input causes while it is applied is not an input of its own.
    InputTapScope outer(engine.input().tap(), {.kind = InputEvent::Kind::Background, .flag = true});
    engine.input().press(Key::A);
  }
  engine.frame(0.02);
  engine.frame(0.02);
  engine.input().setAxis(Axis::Steer, 0.5f);
  engine.frame(0.05);
  engine.input().release(Key::Up);
  ASSERT_TRUE(recorder->finish("0123456789abcdef", false));

  const auto rec = lines(tmp.read("r.rec"));
  ASSERT_EQ(rec.size(), 4u) << tmp.read("r.rec");
  EXPECT_EQ(rec[0]["seeds"]["ads"], 7);
  EXPECT_EQ(rec[1],
            json::parse(R"({"tick":0,"dt":0.02,"in":[{"key":"up","down":true},{"background":true}]})"));
  EXPECT_EQ(rec[2], json::parse(R"({"tick":2,"dt":0.05,"in":[{"axis":"steer","value":0.5}]})"));
  EXPECT_EQ(rec[3], json::parse(R"({"end":3,"in":[{"key":"up","down":false}],"quit":false,)"
                                R"("stateHash":"0123456789abcdef"})"));
  EXPECT_TRUE(engine.input().keyHeld(Key::E)) << "the frame's own press happened, unrecorded";
}

// A replay holds its ticks in memory, so a recording is capped in input
// events: the reader refuses one over the cap (tick lines and the end line
// alike), and the recorder stops at it, saying so, with a failed finish.
TEST(RecorderTest, RecordingsAreCappedInInputEvents) {
  const std::string start =
      R"({"recording":"boleia","version":1,"scene":"","frameTime":0.02,"culture":"pt-BR","seeds":{"ads":1},)"
      R"("settings":{},"prefs":[],"fixedStep":0.02})";
  const std::string two = R"([{"key":"up","down":true},{"key":"up","down":false}])";
  std::string error;
  EXPECT_TRUE(Replay::parse(start + "\n{\"tick\":1,\"in\":" + two + "}\n", "r.rec", error, 3)) << error;
  EXPECT_FALSE(Replay::parse(start + "\n{\"tick\":1,\"in\":" + two + "}\n{\"tick\":2,\"in\":" + two + "}\n",
                             "r.rec", error, 3));
  EXPECT_EQ(error, "r.rec:3: a recording may hold at most 3 input events (it is read whole before it plays)");
  EXPECT_FALSE(Replay::parse(start + "\n{\"tick\":1,\"in\":" + two + "}\n{\"end\":2,\"in\":" + two +
                                 R"(,"quit":false,"stateHash":"0"})" + "\n",
                             "r.rec", error, 3));
  EXPECT_EQ(error, "r.rec:3: a recording may hold at most 3 input events");

  TempDir tmp;
  Engine engine;
  engine.createScene("Patio");
  RunnerOptions options;
  options.record = tmp / "r.rec";
  auto recorder = Recorder::start(engine, options, 7, error);
  ASSERT_TRUE(recorder) << error;
  recorder->setEventLimit(2);
  recorder->attach();
  engine.log().setCapture(true);
  for (int i = 0; i < 3; ++i) {
    engine.input().press(Key::Up);
    engine.frame(0.02);
    engine.input().release(Key::Up);
    engine.frame(0.02);
  }
  EXPECT_FALSE(recorder->finish("0123456789abcdef", false));
  EXPECT_TRUE(engine.log().contains("has reached 2 input events, the most a replay plays; it stops here"));
  const auto rec = lines(tmp.read("r.rec"));
  ASSERT_EQ(rec.size(), 3u) << tmp.read("r.rec");
  EXPECT_FALSE(rec.back().contains("end")) << "no end line: the recording is not replayed as if whole";
}

// The hash sees every bit of the game's state and nothing of the run's
// circumstances.
TEST(StateHashTest, CoversTheStateBitForBitAndLeavesOutTheRun) {
  Engine engine;
  const nlohmann::ordered_json base = {
      {"frame", 10},
      {"time", 0.5},
      {"objects",
       {{{"path", "Caminhao"},
         {"position", {1.0f, 2.0f, 3.0f}},
         {"components", {{{"type", "VehicleController"}, {"enabled", true}}}},
         {"textExtent", {10.0f, 5.0f}}}}},
      {"fields",
       {{"Caminhao:VehicleController", {{"gear", 1}}}, {"Caminhao:DriveLog", {{"file", "/tmp/a"}}}}},
      {"engine", {{"cameras", {{{"path", "Camera"}, {"renders", 3}}}}}},
      {"prefs", {{{"key", "Dinheiro"}, {"type", "float"}, {"value", 5000.0f}}}},
      {"log", {"[warn] something"}}};
  const std::uint64_t h = stateHash(base, engine);
  struct Case {
    const char* what;
    nlohmann::json::json_pointer at;
    nlohmann::ordered_json value;
    bool changes;
  };
  const std::vector<Case> cases = {
      {"a float one bit off", "/objects/0/position/0"_json_pointer, std::nextafter(1.0f, 2.0f), true},
      {"an integer where a float was", "/prefs/0/value"_json_pointer, 5000, true},
      {"a stored value", "/prefs/0/value"_json_pointer, 5001.0f, true},
      {"another frame", "/frame"_json_pointer, 11, true},
      {"other log lines", "/log/0"_json_pointer, "[warn] other", false},
      {"another drive log file", "/fields/Caminhao:DriveLog/file"_json_pointer, "/tmp/b", false},
      {"more camera draws", "/engine/cameras/0/renders"_json_pointer, 300, false},
      {"a component switched off", "/objects/0/components/0/enabled"_json_pointer, false, true},
      {"a drive log among the components",
       "/objects/0/components/1"_json_pointer,
       {{"type", "DriveLog"}, {"enabled", true}},
       false},
      {"drawn text of another size (a window's)", "/objects/0/textExtent/0"_json_pointer, 11.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nlohmann::ordered_json changed = base;
    changed[c.at] = c.value;
    EXPECT_EQ(stateHash(changed, engine) != h, c.changes);
  }
  EXPECT_EQ(stateHashText(0x1234), "0000000000001234");
}

}  // namespace
}  // namespace boleia::e2e
