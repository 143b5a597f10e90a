// The first playable game end to end, through the shipped scenes and the
// player's own inputs: the menu's video, the garage (too little money, a
// free truck), the city (a drive to the pump, a paid fill, the toll, two
// depots' freight), back to the garage to buy with what was earned, quit,
// and a restart that finds it all.

#include <gtest/gtest.h>

#include "GameProcess.hpp"

namespace boleia::e2e {
namespace {

using nlohmann::json;

// Each city leg: full throttle from the start marker until the pump in the
// right-hand lane catches the truck, then from the pump to the depot,
// braking to a stop inside its zone.
const std::string kSession = std::string(R"(frames 2
ads complete-loads
press Canvas/VideoDinheiro
frames 1
ads finish
frames 1
expect-field :DataGame.Result 300
press Canvas/Jogar
frames 2
expect-text Canvas/Preco "R$: 0"
press Canvas/Proximo
frames 1
press Canvas/Painel2/Comprar
frames 1
expect Canvas/SemDinheiro2 active
press Canvas/Anterior
frames 1
press Canvas/Painel1/Comprar
frames 1
press Canvas/Painel1/Comecar
frames 2
expect Canvas/EscolhaCidade active
press Canvas/EscolhaCidade/Cidade0
seconds 3.5
press Canvas/Painel/Ligar
expect Canvas/EscolhaCidade inactive
set Caminhao:VehicleController.fuel 360
# into the fuel station's bay, beside the right-hand lane, up to the pump
)") + kDriveIntoThePump + R"(expect Abastecimento/Compra/Encher active
expect-field Caminhao:VehicleController.canControl false
expect-field Cidades/Lugares0/Posto/Bomba1:GasPoint.stayInSp true
dump {pump}
press Abastecimento/Compra/Encher
seconds 3
expect Abastecimento/Compra/Pronto active
press Abastecimento/Compra/Pronto
expect-field Caminhao:VehicleController.canControl true
dump {filled}
# back on the road where the bay ends, in the right-hand lane
place Caminhao 3 1 30
hold up
seconds 7
release up
seconds 0.5
hold down
seconds 2.6
release down
seconds 1
expect Canvas/Fretes active
dump {depot}
press Canvas/Fretes/VIAGEM11000
expect Canvas/FreteContratado active
press Canvas/FreteContratado/Ok
press Canvas/Cidades
frames 1
press Canvas/EscolhaCidade/Cidade1
seconds 3.5
press Canvas/Painel/Ligar
place Caminhao 614 1 -8.55
hold up
seconds 4
release up
seconds 1.5
press Abastecimento/Sair
place Caminhao 630 1 -3
hold up
seconds 7
release up
seconds 0.5
hold down
seconds 2.6
release down
seconds 1
press Canvas/Fretes/VIAGEM5000
press Canvas/FreteContratado/Ok
press Canvas/Garagem
seconds 1.5
press Canvas/Proximo
frames 1
press Canvas/Painel2/Comprar
frames 1
expect Canvas/Painel2/Comecar active
quit
)";

double result(const json& dump) {
  return dump["state"]["Result"].get<double>();
}

TEST(CityDriveTest, MenuGarageCityPumpTollFreightAndBackSurviveARestart) {
  TempDir tmp;
  std::string script = kSession;
  for (const char* name : {"pump", "filled", "depot"})
    script = fill(script, std::string("{") + name + "}", tmp / (std::string(name) + ".json"));
  tmp.write("session.txt", script);
  auto args = [&](const std::string& scriptFile, const std::string& dump) {
    return shippedGame(tmp, {"--script", tmp / scriptFile, "--dump", tmp / dump});
  };
  const ProcessResult first = runProcess(gameExe(), args("session.txt", "end.json"));
  ASSERT_EQ(first.status, 0) << first.err;

  // At the pump: stopped on its marker, the price of the missing 40-odd
  // litres at 6 a litre on the panel.
  const json pump = json::parse(tmp.read("pump.json"));
  const json& truck = pump["fields"]["Caminhao:VehicleController"];
  EXPECT_NEAR(truck["speedKmh"].get<double>(), 0.0, 0.5);
  const double missing = truck["fuelCapacity"].get<double>() - truck["fuel"].get<double>();
  EXPECT_GT(missing, 39.0);
  const json filled = json::parse(tmp.read("filled.json"));
  EXPECT_GT(filled["fields"]["Caminhao:VehicleController"]["fuel"].get<double>(), 399.7);
  // The debit follows the fill's first frame (25 litres a second).
  EXPECT_NEAR(result(pump) - result(filled), (missing - 25.0 / 60.0) * 6.0, 0.05) << "the pump's price";
  // On to the depot, through the toll.
  const json depot = json::parse(tmp.read("depot.json"));
  EXPECT_NEAR(result(filled) - result(depot), 100.0, 1e-3) << "the toll";
  // Two trips (11,000 and 5,000), the second district's toll, truck 2's 15,000.
  const json end = json::parse(tmp.read("end.json"));
  EXPECT_NEAR(result(end), result(depot) + 11000.0 + 5000.0 - 100.0 - 15000.0, 1e-3);
  EXPECT_EQ(end["scene"]["name"], "Garagem");

  tmp.write("again.txt", "frames 2\nexpect-pref Carro1 1\nexpect-pref Carro2 1\nquit\n");
  const ProcessResult second = runProcess(gameExe(), args("again.txt", "again.json"));
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_NEAR(result(json::parse(tmp.read("again.json"))), result(end), 1e-3) << "the balance is kept";
}

}  // namespace
}  // namespace boleia::e2e

namespace boleia::e2e {
namespace {

// The on-screen controls: the pedal held while a second finger steers; a
// control hidden while held lets go.
TEST(CityDriveTest, OnScreenPedalAndSteeringDriveTheTruck) {
  TempDir tmp;
  tmp.write("touch.txt", R"(press Canvas/EscolhaCidade/Cidade0
seconds 3.5
press Canvas/Painel/Ligar
pointer-down Canvas/Painel/Acelerador
seconds 4
expect-field Canvas/Painel/Acelerador:PointerEvents.held true
pointer-down Canvas/Painel/Esquerda
seconds 0.5
dump {steer}
pointer-up Canvas/Painel/Esquerda
set-active Canvas/Painel off
seconds 0.5
dump {hidden}
quit
)");
  std::string script = tmp.read("touch.txt");
  script = fill(script, "{steer}", tmp / "steer.json");
  script = fill(script, "{hidden}", tmp / "hidden.json");
  tmp.write("touch.txt", script);
  const ProcessResult r =
      runProcess(gameExe(), shippedGame(tmp, {"--scene", "Cidade", "--script", tmp / "touch.txt"}));
  ASSERT_EQ(r.status, 0) << r.err;
  const json steer = json::parse(tmp.read("steer.json"))["fields"]["Caminhao:VehicleController"];
  EXPECT_GT(steer["speedKmh"].get<double>(), 10.0);
  EXPECT_GT(steer["throttle"].get<double>(), 0.5);
  EXPECT_LT(steer["steerAngle"].get<double>(), -2.0) << "left while the pedal is held";
  const json hidden = json::parse(tmp.read("hidden.json"));
  EXPECT_EQ(hidden["fields"]["Caminhao:VehicleController"]["throttle"].get<double>(), 0.0);
  EXPECT_EQ(hidden["fields"]["Canvas/Painel/Acelerador:PointerEvents"]["held"], false);
}

}  // namespace
}  // namespace boleia::e2e
