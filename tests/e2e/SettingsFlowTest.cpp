// The settings as a player meets them: chosen in the menu's settings panel,
// in force in the city at the next scene, and changed again from the pause
// panel; and remembered across a restart of the game.

#include <gtest/gtest.h>

#include <string>

#include "GameProcess.hpp"

namespace boleia::e2e {
namespace {

class SettingsFlowTest : public ::testing::Test {
 protected:
  ProcessResult play(const std::string& script) { return playShipped(tmp, "script", script, ""); }
  TempDir tmp;
};

const std::string kToCity = std::string("press Canvas/Jogar\nframes 2\n") + kFreeTruckToCity;

TEST_F(SettingsFlowTest, MenuChoicesReachTheCityAndThePausePanelChangesThem) {
  const auto r = play(std::string(R"(frames 2
press Canvas/Configurar
frames 1
slider Canvas/Configuracoes/Distancia 900
press Canvas/Configuracoes/Fps
press Canvas/Configuracoes/Direcao
press Canvas/Configuracoes/Sombras
press Canvas/Configuracoes/PosProcessamento
press Canvas/Configuracoes/Graficos3
press Canvas/Configuracoes/Graficos4
frames 1
expect Canvas/Fps active
expect-pref MostrarFps 1
expect-pref BotoesDirecao 0
expect-pref ShadowsEnabled 0
expect-pref PostProcessingEnabled 0
expect-pref graficoiniciar 3
expect-pref fardacamera 900
press Canvas/Configuracoes/Voltar
frames 1
expect Canvas/Configuracoes inactive
)") + kToCity + R"(expect Canvas/Fps active
expect Canvas/Painel/Esquerda inactive
expect Canvas/Painel/Direita inactive
expect-field CidadeGerada/Sol:Light.shadows 0
expect-field Camera:Camera.farClipPlane 900
expect-field Caminhao:DrivingSettings.buttonSensitivity 3
expect Canvas/AbrirConfiguracoes inactive
press Canvas/BotaoPausa
frames 1
expect Canvas/AbrirConfiguracoes active
press Canvas/AbrirConfiguracoes
frames 1
expect Canvas/Pausa inactive
slider Canvas/Configuracoes/Zoom 20
slider Canvas/Configuracoes/UIButtonGravity 8
slider Canvas/Configuracoes/UIButtonSensitivity 4.5
press Canvas/Configuracoes/Direcao
press Canvas/Configuracoes/Sombras
press Canvas/Configuracoes/Espelhos
frames 1
expect-field Caminhao:VehicleMirrors.mirrorEnabled false
expect-field Camera:ChaseCamera.followDistance 20
expect-field Caminhao:DrivingSettings.buttonGravity 8
expect-field CidadeGerada/Sol:Light.shadows 2
expect Canvas/Painel/Esquerda active
expect-pref ShadowsEnabled 1
focus off
focus on
expect-pref UIButtonSensitivity 4.5
press Canvas/Configuracoes/Voltar
frames 1
expect Canvas/Pausa active
expect Canvas/Configuracoes inactive
quit
)");
  EXPECT_EQ(r.status, 0) << r.err;

  // The next run: the switches and the values are back before the first frame.
  const auto again = play(std::string("frames 1\nexpect Canvas/Fps active\n") + kToCity +
                          R"(expect Canvas/Fps active
expect Canvas/Painel/Esquerda active
expect-field CidadeGerada/Sol:Light.shadows 2
expect-field Caminhao:DrivingSettings.buttonGravity 8
expect-field Caminhao:DrivingSettings.buttonSensitivity 4.5
expect-field Configuracoes:graficos.grafico 3
expect-field Canvas/Configuracoes/UIButtonGravity:Slider.value 8
expect-field Canvas/Configuracoes/UIButtonSensitivity:Slider.value 4.5
quit
)");
  EXPECT_EQ(again.status, 0) << again.err;
}

}  // namespace
}  // namespace boleia::e2e
