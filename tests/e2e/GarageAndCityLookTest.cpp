// What a player sees of the garage and the city, played through the
// shipped scenes: the garage's views, the parts bought in the workshop on
// the garage's and the city's truck, and the toll and pumps that only a
// truck that drives through them meets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameProcess.hpp"

namespace boleia::e2e {
namespace {

class GarageAndCityLookTest : public ::testing::Test {
 protected:
  ProcessResult play(const std::string& name, const std::string& script) {
    return playShipped(tmp, name, script, name + ".json");
  }

  TempDir tmp;
};

constexpr const char* kToGarage = R"(frames 2
press Canvas/Jogar
frames 2
)";

// From the first scene to the first city with truck 1, its engine running.
const std::string kToCity = std::string(kToGarage) + kFreeTruckToCity + "press Canvas/Painel/Ligar\n";

using nlohmann::json;

const json& objectAt(const json& dump, const std::string& path) {
  for (const json& o : dump["objects"])
    if (o["path"] == path) return o;
  static const json none;
  return none;
}

// ORIGINAL brings the camera back to where the garage opened, after any
// other view.
TEST_F(GarageAndCityLookTest, OriginalReturnsToTheViewTheGarageOpenedWith) {
  const ProcessResult run =
      play("original", std::string(kToGarage) + R"(expect-pose Camera 8.5 4.2 9.5 15 -138 0 0.01
press Canvas/VistaTras
seconds 1.2
press Canvas/VistaLado
seconds 1.2
press Canvas/VistaOriginal
seconds 1.2
expect-pose Camera 8.5 4.2 9.5 15 -138 0 0.01
quit
)");
  EXPECT_EQ(run.status, 0) << run.err;
}

// Parts, wheels and an accessory bought for truck 1 in the workshop are on
// truck 1 in the garage and in the city; what was not bought shows the
// truck's standard part.
TEST_F(GarageAndCityLookTest, WhatTheWorkshopFittedIsOnTheTruckInTheGarageAndTheCity) {
  const std::string fitted = R"(expect Modelo/Defletor/Modelo2 active
expect Modelo/Defletor/Modelo1 inactive
expect Modelo/RodasTras/Lugar1/Modelo3 active
expect Modelo/RodasTras/Lugar4/Modelo3 active
expect Modelo/RodasTras/Lugar4/Modelo1 inactive
expect Modelo/RodasFrente/Lugar1/Modelo1 active
expect Modelo/Parachoque/Modelo1 active
expect Modelo/Acessorios/Giroflex active
expect Modelo/Acessorios/LuzesTeto inactive
)";
  const auto on = [&fitted](const std::string& truck) {
    std::string s = fitted;
    for (std::size_t at = 0; (at = s.find("Modelo/", at)) != std::string::npos; at += truck.size())
      s.replace(at, 7, truck);
    return s;
  };
  const ProcessResult run = play("dressed", std::string(kToGarage) +
                                                R"(expect Caminhoes/Caminhao1/Modelo/Defletor/Modelo1 active
expect Caminhoes/Caminhao1/Modelo/Acessorios/Giroflex inactive
press Canvas/Painel1/Comprar
frames 1
press Canvas/Oficina
frames 2
key e
frames 2
press Canvas/Botoes/Caminhao1/Defletor
press Canvas/Caminhao1/Defletor/Direita
press Canvas/Caminhao1/Defletor/Comprar
press Canvas/Botoes/Caminhao1/RodasTras
press Canvas/Caminhao1/RodasTras/Esquerda
press Canvas/Caminhao1/RodasTras/Comprar
press Canvas/Botoes/Caminhao1/Acessorios
press Canvas/Caminhao1/Acessorios/Giroflex/Comprar
frames 1
expect-pref Caminhao1Defletor 1
expect-pref Caminhao1RodasTras 2
press Canvas/Garagem
frames 2
)" + on("Caminhoes/Caminhao1/Modelo/") +
                                                R"(press Canvas/Painel1/Comecar
frames 2
press Canvas/EscolhaCidade/Cidade0
frames 2
)" + on("Caminhao/Modelos/Modelo1/") + "quit\n");
  EXPECT_EQ(run.status, 0) << run.err;
}

// The first city's start street runs along +z from the crossing at the
// origin (the right-hand lane at x = 3), its toll at z = 82. A truck driven
// at the toll in either lane goes through beside the booth and pays; one on
// the grass either side of the road meets the plaza's fence and neither
// gets past nor pays.
TEST_F(GarageAndCityLookTest, EveryWayPastTheTollGoesThroughALaneAndPays) {
  struct Case {
    float x;
    bool through;
  };
  const std::vector<Case> cases = {{3.f, true}, {-3.f, true}, {8.5f, false}, {-8.5f, false}};
  std::string script = kToCity;
  for (std::size_t i = 0; i < cases.size(); ++i)
    script += "set :DataGame.Result 1000\nplace Caminhao " + std::to_string(cases[i].x) +
              " 1 66 0 0 0\npush Caminhao 0 0 0\nhold up\nseconds 7\nrelease up\nseconds 1\ndump " +
              (tmp / ("toll" + std::to_string(i) + ".json")) + "\n";
  const ProcessResult run = play("toll", script + "quit\n");
  ASSERT_EQ(run.status, 0) << run.err;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const json d = json::parse(tmp.read("toll" + std::to_string(i) + ".json"));
    const double z = objectAt(d, "Caminhao")["position"][2].get<double>();
    const double paid = 1000.0 - d["state"]["Result"].get<double>();
    if (cases[i].through) {
      EXPECT_GT(z, 86.0) << "x " << cases[i].x << ": through the lane";
      EXPECT_EQ(paid, 100.0) << "x " << cases[i].x;
    } else {
      EXPECT_LT(z, 81.0) << "x " << cases[i].x << ": held by the fence";
      EXPECT_EQ(paid, 0.0) << "x " << cases[i].x;
    }
  }
}

// A truck that keeps to the right-hand lane at 30 km/h drives past the fuel
// station; one that turns into the bay meets the pump, which holds it.
TEST_F(GarageAndCityLookTest, OnlyATruckThatTurnsIntoTheStationMeetsAPump) {
  const ProcessResult run = play("pumps", kToCity + R"(place Caminhao 3 1 4 0 0 0
push Caminhao 0 0 8.33
hold up
seconds 4
expect-field Caminhao:VehicleController.canControl true
expect-field Cidades/Lugares0/Posto/Bomba1:GasPoint.stayInSp false
expect-field Cidades/Lugares0/Posto/Bomba2:GasPoint.stayInSp false
dump )" + (tmp / "past.json") + R"(
release up
place Caminhao 8.55 1 14 0 0 0
push Caminhao 0 0 8.33
hold up
seconds 3
expect-field Cidades/Lugares0/Posto/Bomba1:GasPoint.stayInSp true
expect-field Caminhao:VehicleController.canControl false
expect-near Caminhao 8.55 1 30 1.5
expect Abastecimento/Compra/Encher active
quit
)");
  ASSERT_EQ(run.status, 0) << run.err;
  const json past = json::parse(tmp.read("past.json"));
  EXPECT_GT(objectAt(past, "Caminhao")["position"][2].get<double>(), 34.0) << "past the pumps";
}

}  // namespace
}  // namespace boleia::e2e
