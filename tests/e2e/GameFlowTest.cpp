// The shipped game played through its own scenes, as a player would: the
// saved game across restarts and kills, the garage, trips and ads.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "GameProcess.hpp"

namespace boleia::e2e {
namespace {

using nlohmann::json;

const json* pref(const json& dump, const std::string& key) {
  for (const auto& p : dump["prefs"])
    if (p["key"] == key) return &p;
  return nullptr;
}

class GameFlowTest : public ::testing::Test {
 protected:
  std::vector<std::string> args(const std::string& script, const std::string& dump) {
    tmp.write(script + ".txt", scripts.at(script));
    return shippedScript(tmp, script + ".txt", dump);
  }
  ProcessResult play(const std::string& script, const std::string& dump) {
    return runProcess(gameExe(), args(script, dump));
  }
  json dump(const std::string& name) const { return json::parse(tmp.read(name)); }

  TempDir tmp;
  std::map<std::string, std::string> scripts;
};

// From the first scene to the garage, a free truck, to the city's depot for
// two long trips, back to the garage to buy truck 2 and watch the truck-3
// video to its end; then quit. The next run finds it all.
TEST_F(GameFlowTest, GarageTripsAndVideoSurviveARestart) {
  scripts["first"] = R"(# first session
frames 2
expect-text Canvas/Dinheiro "R$\u00a00"
press Canvas/Jogar
frames 2
expect-text Canvas/Preco "R$: 0"
press Canvas/Painel1/Comprar
frames 1
expect Canvas/Painel1/Comecar active
press Canvas/Painel1/Comecar
frames 2
press Canvas/EscolhaCidade/Cidade0
seconds 3.5
place Caminhao 0 1 108
physics-steps 3
press Canvas/Fretes/VIAGEM9800
press Canvas/FreteContratado/Ok
place Caminhao 0 1 60
physics-steps 3
place Caminhao 0 1 108
physics-steps 3
press Canvas/Fretes/VIAGEM9800
frames 1
expect-text Canvas/Dinheiro "R$\u00a019.600"
press Canvas/Garagem
seconds 1.5
press Canvas/Proximo
frames 1
expect-text Canvas/Preco "R$: 15000"
press Canvas/Painel2/Comprar
frames 1
expect Canvas/Painel2/Comecar active
expect-pref Carro2 1
press Canvas/VideoCaminhao3
frames 1
expect-pref Carro3 1
seconds 16
quit
)";
  const ProcessResult first = play("first", "first.json");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(dump("first.json")["state"]["Result"], 4900.0) << "19,600 - 15,000 + 300 for the video";

  scripts["second"] = R"(# next session
frames 2
expect-pref Carro2 1
expect-pref Carro3 1
expect-pref Dinheiro 4900
expect-text Canvas/Dinheiro "R$\u00a04.900"
press Canvas/Jogar
frames 2
press Canvas/Proximo
frames 1
expect Canvas/Painel2/Comecar active
expect Canvas/Painel2/Comprar inactive
press Canvas/Proximo
frames 1
expect Canvas/Painel3/Comecar active
quit
)";
  const ProcessResult second = play("second", "second.json");
  ASSERT_EQ(second.status, 0) << second.err;
  const json d = dump("second.json");
  EXPECT_EQ(d["notice"], "");
  ASSERT_NE(pref(d, "Carro2"), nullptr);
  EXPECT_EQ((*pref(d, "Carro2"))["value"], 1.0);
}

// The first run creates the 28 keys (the menu's settings write nothing
// until the player uses them), the second reloads them; a balance
// earned through the money display's operations is kept by the auto-save
// even when the game is killed right after it.
TEST_F(GameFlowTest, EarnedMoneySurvivesAKillAfterTheAutoSave) {
  scripts["fresh"] = "frames 1\nquit\n";
  ASSERT_EQ(play("fresh", "fresh.json").status, 0);
  const json fresh = dump("fresh.json");
  EXPECT_EQ(fresh["prefs"].size(), 28u);
  for (const auto& p : fresh["prefs"]) {
    const bool isInt = p["key"] == "roda7" || p["key"] == "SomObject";
    EXPECT_EQ(p["type"], isInt ? "int" : "float") << p["key"];
    EXPECT_EQ(p["value"], 0) << p["key"];
  }

  scripts["earn"] = R"(press Canvas/Jogar
frames 2
press Canvas/Painel1/Comprar
frames 1
press Canvas/Painel1/Comecar
frames 2
press Canvas/EscolhaCidade/Cidade0
place Caminhao 0 1 108
physics-steps 3
press Canvas/Fretes/VIAGEM9800
place Caminhao 3 1 82
physics-steps 3
expect-text Canvas/Dinheiro "R$\u00a09.700"
seconds 2.5
dump )" + (tmp / "saved.json") +
                    R"(
seconds 100000
)";
  const RunningProcess running = startProcess(gameExe(), args("earn", "never.json"), tmp);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!std::filesystem::exists(tmp / "saved.json") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(std::filesystem::exists(tmp / "saved.json"));
  kill(running.pid, SIGKILL);
  EXPECT_EQ(finishProcess(running).status, 128 + SIGKILL);

  scripts["after"] = "frames 1\nexpect-pref Dinheiro 9700\nexpect-pref Carro1 1\nquit\n";
  const ProcessResult after = play("after", "after.json");
  ASSERT_EQ(after.status, 0) << after.err;
  const json d = dump("after.json");
  EXPECT_EQ(d["notice"], "") << "a kill is not damage";
  // The 28 and the city's view distance, which its settings write every frame.
  EXPECT_EQ(d["prefs"].size(), 29u);
  EXPECT_NE(pref(d, "fardacamera"), nullptr);
}

// A script's press is a finger at the button's centre: what covers the
// button takes it. Behind the pause panel, COMPRAR buys nothing (a warning
// says why); once the game resumes, the same press buys the truck.
TEST_F(GameFlowTest, ThePausePanelTakesAPressOnTheGarageBehindIt) {
  scripts["garage"] = R"(frames 2
press Canvas/Jogar
frames 2
set :DataGame.Result 30000
press Canvas/Proximo
frames 1
press Canvas/BotaoPausa
frames 1
expect Canvas/Pausa active
press Canvas/Painel2/Comprar
frames 1
expect-field :DataGame.Result 30000
expect Canvas/Painel2/Comprar active
press Canvas/Pausa/Continuar
frames 1
press Canvas/Painel2/Comprar
frames 1
expect Canvas/Painel2/Comecar active
quit
)";
  const ProcessResult r = play("garage", "end.json");
  ASSERT_EQ(r.status, 0) << r.err;
  const json d = dump("end.json");
  EXPECT_EQ(d["log"], json::array({"[warn] " + tmp / "garage.txt" +
                                   ":10: press Canvas/Painel2/Comprar: a player could not do this: "
                                   "a panel over it takes the touch"}));
  EXPECT_EQ(d["state"]["Result"], 15000.0) << "truck 2 bought once, after the pause";
  EXPECT_EQ(d["state"]["owned"][1], true);
}

// While the pump fills the tank its panel covers the station's own
// ENCHER O TANQUE: a press there charges nothing more.
TEST_F(GameFlowTest, ThePumpPanelTakesAPressOnTheStationButtonDuringTheFill) {
  scripts["pump"] = std::string(R"(frames 2
press Canvas/Jogar
frames 2
set :DataGame.Result 30000
)") + kFreeTruckToCity +
                    R"(set Caminhao:VehicleController.fuel 360
key i
frames 2
)" + kDriveIntoThePump +
                    R"(expect Abastecimento/Compra/Encher active
expect Canvas/Posto/Encher active
dump {pump}
press Abastecimento/Compra/Encher
frames 30
press Canvas/Posto/Encher
seconds 3
quit
)";
  const std::string at = "{pump}";
  scripts["pump"].replace(scripts["pump"].find(at), at.size(), tmp / "pump.json");
  const ProcessResult r = play("pump", "end.json");
  ASSERT_EQ(r.status, 0) << r.err;
  const json pump = dump("pump.json");
  const json end = dump("end.json");
  EXPECT_EQ(end["log"], json::array({"[warn] " + tmp / "pump.txt" +
                                     ":24: press Canvas/Posto/Encher: a player could not do this: a panel "
                                     "over it takes the touch"}));
  const json& truck = pump["fields"]["Caminhao:VehicleController"];
  const double missing = truck["fuelCapacity"].get<double>() - truck["fuel"].get<double>();
  // The one fill: its debit follows the fill's first frame (25 litres a second).
  EXPECT_NEAR(pump["state"]["Result"].get<double>() - end["state"]["Result"].get<double>(),
              (missing - 25.0 / 60.0) * 6.0, 0.05);
}

}  // namespace
}  // namespace boleia::e2e
