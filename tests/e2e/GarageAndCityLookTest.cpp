// What a player sees of the garage and the city, played through the
// shipped scenes: the garage's views, the parts bought in the workshop on
// the garage's and the city's truck, and the toll and pumps that only a
// truck that drives through them meets.

#include <gtest/gtest.h>

#include <string>

#include "GameProcess.hpp"

namespace boleia::e2e {
namespace {

class GarageAndCityLookTest : public ::testing::Test {
 protected:
  ProcessResult play(const std::string& name, const std::string& script) {
    tmp.write(name + ".txt", script);
    return runProcess(gameExe(), {"--headless", "--assets", std::string(BOLEIA_SOURCE_DIR) + "/assets",
                                  "--data-dir", tmp / "data", "--culture", "pt-BR", "--script",
                                  tmp / (name + ".txt"), "--dump", tmp / (name + ".json")});
  }

  TempDir tmp;
};

constexpr const char* kToGarage = R"(frames 2
press Canvas/Jogar
frames 2
)";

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
                                                R"(press Canvas/Painel1/Comprar
frames 1
press Canvas/Painel1/Comecar
frames 2
press Canvas/EscolhaCidade/Cidade0
frames 2
)" + on("Caminhao/Modelos/Modelo1/") + "quit\n");
  EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
}  // namespace boleia::e2e
