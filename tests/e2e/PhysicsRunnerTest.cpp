// The runner's physics commands and the bodies in the dump, on the game
// executable with a small scene.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "e2e/GameProcess.hpp"

namespace boleia::e2e {
namespace {

using json = nlohmann::json;

// Plays command scripts on a small scene in the game executable and reads the outcome from the
// exit status, the error text and, in some tests, the dump. The fixture writes the scene and
// runScript() runs a script on it. In the yard the floor's top lies at y 0 (centre -0.5, height
// 1), so the box dropped from 3 comes to rest with its centre at 0.5. The truck has no gravity and
// starts outside the depot, a trigger spanning x and z from -13 to -7.
constexpr const char* kYard = R"({"objects": [
  {"name": "Chao", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [40, 1, 40]}}]},
  {"name": "Caixa", "position": [0, 3, 0],
   "components": [{"type": "BoxCollider"}, {"type": "RigidBody", "fields": {"mass": 20}}]},
  {"name": "Caminhao", "tag": "Player", "position": [10, 0.5, 10],
   "components": [{"type": "BoxCollider"}, {"type": "RigidBody", "fields": {"useGravity": false, "mass": 5000}}]},
  {"name": "Deposito", "position": [-10, 1, -10],
   "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [6, 2, 6]}},
                  {"type": "Entregas", "fields": {"CanvasIniciarFretes": "Painel"}}]},
  {"name": "Painel"}
]})";

class PhysicsRunnerTest : public ::testing::Test {
 protected:
  // tmp is a member, so it exists before this body runs, and each test gets a folder of its own.
  PhysicsRunnerTest() { writeAssets(tmp, {{"Patio", kYard}}); }
  ProcessResult runScript(const std::string& script) {
    tmp.write("script.txt", script);
    return runProcess(gameExe(), {"--headless", "--assets", tmp / "assets", "--data-dir", tmp / "data",
                                  "--script", tmp / "script.txt"});
  }
  TempDir tmp;
};

TEST_F(PhysicsRunnerTest, PlacePushStepAndExpectNearDriveTheBodiesAndZones) {
  // The push takes the truck from x 10 to 12: 2 units a second over 50 steps of 0.02 s. The truck
  // is turned by 90 degrees first, so ending at x 12 and z 10 shows that the push follows the
  // world's axes, not the truck's. Painel must close again once the truck is out of the depot.
  const auto r = runScript(
      "physics-steps 150\n"
      "expect-near Caixa 0 0.5 0 0.05\n"
      "expect Painel inactive\n"
      "place Caminhao -10 1 -10\n"
      "physics-steps 2\n"
      "expect Painel active\n"
      "place Caminhao 10 0.5 10 0 90 0\n"
      "push Caminhao 2 0 0\n"
      "physics-steps 50\n"
      "expect Painel inactive\n"
      "expect-near Caminhao 12 0.5 10 0.05\n"
      "dump " +
      tmp / "dump.json" + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const json dump = json::parse(tmp.read("dump.json"));
  const json* caixa = nullptr;
  const json* chao = nullptr;
  for (const auto& o : dump["objects"]) {
    if (o["path"] == "Caixa") caixa = &o;
    if (o["path"] == "Chao") chao = &o;
  }
  ASSERT_TRUE(caixa && chao);
  EXPECT_FALSE(chao->contains("body"));  // no rigid body, no entry
  const json& body = (*caixa)["body"];
  EXPECT_NEAR(body["position"][1].get<double>(), 0.5, 0.05);
  EXPECT_NEAR(body["velocity"][1].get<double>(), 0.0, 0.05);
  EXPECT_TRUE(body["sleeping"].get<bool>());  // at rest for a while
  EXPECT_FALSE(body["kinematic"].get<bool>());
  EXPECT_EQ(dump["fields"]["Caminhao:RigidBody"]["mass"], 5000);
}

TEST_F(PhysicsRunnerTest, FailuresNameTheLineAndTheReason) {
  // The box has not fallen yet when it is measured, so the distance is 100 - 3 = 97.
  const std::pair<const char*, const char*> cases[] = {
      {"expect-near Caixa 0 100 0 0.5",
       ":2: expected 'Caixa' within 0.5 of 0 100 0, it is at 0 3 0 (97 away)"},
      {"push Chao 1 0 0", ":2: 'Chao' has no RigidBody"},
      {"place Ninguem 0 0 0", ":2: no object 'Ninguem' in the loaded scenes"},
  };
  for (const auto& [line, why] : cases) {
    const auto r = runScript(std::string("frames 0\n") + line + "\n");
    EXPECT_EQ(r.status, 1) << line;
    EXPECT_NE(r.err.find(tmp / "script.txt" + why), std::string::npos) << line << "\n" << r.err;
  }
}

// A wheel's contact placed for one step drives the skid adjuster's
// threshold exactly: a slip at the threshold leaves the stiffness alone,
// one just over it lowers it, forward and sideways each on their own; the
// step after measures again (the wheel is in the air), so the contact lasts
// one step only.
TEST_F(PhysicsRunnerTest, APlacedWheelContactDrivesTheSkidThresholdForOneStep) {
  // Replaces the yard written by the constructor. The car hangs at y 50 without gravity, so its
  // wheel touches nothing and slip comes only from a placed contact.
  tmp.write("assets/scenes/Patio.json", R"({"objects": [
    {"name": "Carro", "position": [0, 50, 0],
     "components": [{"type": "BoxCollider"}, {"type": "RigidBody", "fields": {"useGravity": false, "mass": 1000}},
                    {"type": "WheelSkidAdjuster", "fields": {"skidFriction": 0.7, "wheelColliders": ["Carro/Roda"]}}],
     "children": [{"name": "Roda", "components": [{"type": "WheelCollider"}]}]}
  ]})");
  const std::string forward = "Carro/Roda:WheelCollider.forwardFriction";
  const std::string sideways = "Carro/Roda:WheelCollider.sidewaysFriction";
  // The last of the five numbers is the stiffness. Slips of 0.7 and -0.7 leave it at 1, while
  // -0.71 forward lowers it to 0.7, so the sign does not matter. The set lines put the forward
  // stiffness back to 1 so that a further drop would show; after the slip of 2, the final step has
  // no placed contact and must leave it at 1.
  const auto r = runScript(
      "physics-steps 1\n"
      "wheel-contact Carro/Roda ground 0.7 -0.7\n"
      "physics-steps 1\n"
      "expect-field " +
      forward +
      " [0.4,1,0.8,0.5,1]\n"
      "expect-field " +
      sideways +
      " [0.2,1,0.5,0.75,1]\n"
      "wheel-contact Carro/Roda ground -0.71 0.2\n"
      "physics-steps 1\n"
      "expect-field " +
      forward +
      " [0.4,1,0.8,0.5,0.7]\n"
      "expect-field " +
      sideways +
      " [0.2,1,0.5,0.75,1]\n"
      "wheel-contact Carro/Roda ground 0 0.71\n"
      "physics-steps 1\n"
      "expect-field " +
      sideways +
      " [0.2,1,0.5,0.75,0.7]\n"
      "set " +
      forward +
      " [0.4,1,0.8,0.5,1]\n"
      "wheel-contact Carro/Roda air\n"
      "physics-steps 1\n"
      "expect-field " +
      forward +
      " [0.4,1,0.8,0.5,1]\n"
      "wheel-contact Carro/Roda ground 2 0\n"
      "physics-steps 1\n"
      "set " +
      forward +
      " [0.4,1,0.8,0.5,1]\n"
      "physics-steps 1\n"
      "expect-field " +
      forward + " [0.4,1,0.8,0.5,1]\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // Carro has no wheel of its own either, yet the complaint is about the word, so the word is
  // checked before the wheel.
  const auto bad = runScript("wheel-contact Carro sideways 1 1\n");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("expected air or ground, found 'sideways'"), std::string::npos) << bad.err;
  const auto noWheel = runScript("wheel-contact Carro air\n");
  EXPECT_EQ(noWheel.status, 1);
  EXPECT_NE(noWheel.err.find("'Carro' has no WheelCollider"), std::string::npos) << noWheel.err;
}

// set-tag changes what a zone takes the object for: the depot opens its
// panel for the truck tagged "Player" only.
TEST_F(PhysicsRunnerTest, SetTagChangesWhatAZoneSeesTheObjectAs) {
  // The truck leaves the depot before it is tagged again, so the second visit is a new entry under
  // the new tag.
  const auto r = runScript(
      "set-tag Caminhao \"\"\n"
      "place Caminhao -10 1 -10\n"
      "physics-steps 2\n"
      "expect Painel inactive\n"
      "place Caminhao 10 0.5 10\n"
      "physics-steps 2\n"
      "set-tag Caminhao Player\n"
      "place Caminhao -10 1 -10\n"
      "physics-steps 2\n"
      "expect Painel active\n"
      "dump " +
      tmp / "dump.json" + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const json dump = json::parse(tmp.read("dump.json"));
  for (const auto& o : dump["objects"]) {
    if (o["path"] == "Caminhao") {
      EXPECT_EQ(o["tag"], "Player");
    }
  }
}

}  // namespace
}  // namespace boleia::e2e
