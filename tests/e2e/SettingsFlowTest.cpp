// The settings as a player meets them: chosen in the menu's settings panel,
// in force in the city at the next scene, and changed again from the pause
// panel; and remembered across a restart of the game.

#include <gtest/gtest.h>

#include <fstream>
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
slider Canvas/Configuracoes/PaginaGraficos/Distancia 900
press Canvas/Configuracoes/PaginaGraficos/Fps
press Canvas/Configuracoes/AbaControles
press Canvas/Configuracoes/PaginaControles/Direcao
press Canvas/Configuracoes/AbaGraficos
press Canvas/Configuracoes/PaginaGraficos/Sombras
press Canvas/Configuracoes/PaginaGraficos/PosProcessamento
press Canvas/Configuracoes/PaginaGraficos/Graficos3
press Canvas/Configuracoes/PaginaGraficos/Graficos4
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
press Canvas/BotaoPausa
frames 1
press Canvas/Pausa/Configuracoes
frames 1
expect Canvas/Pausa inactive
slider Canvas/Configuracoes/PaginaGraficos/Zoom 20
press Canvas/Configuracoes/AbaControles
slider Canvas/Configuracoes/PaginaControles/UIButtonGravity 8
slider Canvas/Configuracoes/PaginaControles/UIButtonSensitivity 4.5
press Canvas/Configuracoes/PaginaControles/Direcao
press Canvas/Configuracoes/AbaGraficos
press Canvas/Configuracoes/PaginaGraficos/Sombras
press Canvas/Configuracoes/PaginaGraficos/Espelhos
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
expect-field Canvas/Configuracoes/PaginaControles/UIButtonGravity:Slider.value 8
expect-field Canvas/Configuracoes/PaginaControles/UIButtonSensitivity:Slider.value 4.5
quit
)");
  EXPECT_EQ(again.status, 0) << again.err;
}

// The screen, the interface's size, the volumes and the keys: chosen in the
// menu, in the dump's engine (where the window, the interface and the mixer
// take them) at once, and again after a restart, before anything is touched.
TEST_F(SettingsFlowTest, ScreenSoundScaleAndKeysAreAppliedAtOnceAndAgainAtTheNextStart) {
  const auto r = play(R"(frames 2
press Canvas/Configurar
press Canvas/Configuracoes/AbaTela
frames 1
press Canvas/Configuracoes/PaginaTela/Vsync
press Canvas/Configuracoes/PaginaTela/Fps30
press Canvas/Configuracoes/PaginaTela/Tamanho1
slider Canvas/Configuracoes/PaginaTela/Escala 0.8
frames 1
expect-text Canvas/Configuracoes/PaginaTela/VsyncEstado DESLIGADO
expect-text Canvas/Configuracoes/PaginaTela/LimiteEstado "30 FPS"
expect-text Canvas/Configuracoes/PaginaTela/EscalaEstado 80%
press Canvas/Configuracoes/AbaSom
frames 1
slider Canvas/Configuracoes/PaginaSom/VolumeMotor 0.3
slider Canvas/Configuracoes/PaginaSom/VolumeAmbiente 0.2
press Canvas/Configuracoes/AbaTeclas
frames 1
press Canvas/Configuracoes/PaginaTeclas/Tecla0
frames 1
expect-text Canvas/Configuracoes/PaginaTeclas/Tecla0/Texto ...
key k
frames 1
expect-text Canvas/Configuracoes/PaginaTeclas/Tecla0/Texto K
press Canvas/Configuracoes/PaginaTeclas/Tecla2
key w
frames 1
expect-text Canvas/Configuracoes/PaginaTeclas/Mensagem "A TECLA W JÁ É DE ACELERAR"
expect-text Canvas/Configuracoes/PaginaTeclas/Tecla2/Texto ↓
expect-pref Vsync 0
expect-pref LimiteFps 30
expect-pref Resolucao 1
expect-pref EscalaInterface 0.8
expect-pref VolumeMotor 0.3
quit
)");
  ASSERT_EQ(r.status, 0) << r.err;

  // The next run: everything is back at the first frame, and the truck
  // drives on the key chosen (the arrow it replaced does nothing now).
  const auto again =
      playShipped(tmp, "again", "frames 1\ndump " + (tmp / "start.json") + "\n" + kToCity + R"(key i
frames 2
hold k
seconds 1
# the throttle rises on the key (from 0: any amount up to full)
expect-field Caminhao:VehicleController.throttle 0.55 0.45
release k
hold up
seconds 1.5
expect-field Caminhao:VehicleController.throttle 0 0.01
release up
quit
)",
                  "");
  ASSERT_EQ(again.status, 0) << again.err;
  const auto start = nlohmann::json::parse(tmp.read("start.json"));
  const auto& engine = start["engine"];
  EXPECT_EQ(engine["display"]["vsync"], false);
  EXPECT_EQ(engine["display"]["frameCap"], 30);
  EXPECT_EQ(engine["display"]["width"], 1600);
  EXPECT_EQ(engine["display"]["height"], 900);
  EXPECT_FLOAT_EQ(engine["uiScale"].get<float>(), 0.8f);
  EXPECT_FLOAT_EQ(engine["volumes"]["engine"].get<float>(), 0.3f);
  EXPECT_FLOAT_EQ(engine["volumes"]["ambience"].get<float>(), 0.2f);
  EXPECT_EQ(engine["keys"].get<std::string>().substr(0, 31), "acelerar=k,w;frear=down,s;esque");
}

// The garage's pause panel opens the settings too, and VOLTAR goes back to it.
TEST_F(SettingsFlowTest, TheGaragePauseOpensTheSettingsAndComesBackToThePause) {
  const auto r = play(R"(frames 2
press Canvas/Jogar
frames 2
press Canvas/BotaoPausa
frames 1
press Canvas/Pausa/Configuracoes
frames 1
expect Canvas/Pausa inactive
expect Canvas/Configuracoes active
press Canvas/Configuracoes/AbaSom
frames 1
slider Canvas/Configuracoes/PaginaSom/VolumeGeral 0.5
expect-field Configuracoes:ConfigurarVolumes.geral 0.5
press Canvas/Configuracoes/Voltar
frames 1
expect Canvas/Configuracoes inactive
expect Canvas/Pausa active
expect-pref VolumeGeral 0.5
quit
)");
  EXPECT_EQ(r.status, 0) << r.err;
}

// The pause panel's volume is the settings' VOLUME GERAL: either slider
// moves the other, the choice is remembered, and after a restart both show
// it and the sound plays at it.
TEST_F(SettingsFlowTest, ThePauseVolumeIsTheMasterVolumeOfTheSettingsAndIsRemembered) {
  const std::string toPause = "frames 2\npress Canvas/Jogar\nframes 2\npress Canvas/BotaoPausa\nframes 1\n";
  const auto r = play(toPause + R"(slider Canvas/Pausa/Volume 0.4
expect-pref VolumeGeral 0.4
press Canvas/Pausa/Configuracoes
press Canvas/Configuracoes/AbaSom
frames 1
expect-field Canvas/Configuracoes/PaginaSom/VolumeGeral:Slider.value 0.4
slider Canvas/Configuracoes/PaginaSom/VolumeGeral 0.6
press Canvas/Configuracoes/Voltar
frames 1
expect-field Canvas/Pausa/Volume:Slider.value 0.6
quit
)");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto again = playShipped(tmp, "again", toPause + R"(expect-field Canvas/Pausa/Volume:Slider.value 0.6
expect-field Configuracoes:ConfigurarVolumes.geral 0.6
slider Canvas/Pausa/Volume 0.3
dump )" + (tmp / "volume.json") + "\nquit\n",
                                 "");
  ASSERT_EQ(again.status, 0) << again.err;
  const auto dump = nlohmann::json::parse(tmp.read("volume.json"));
  EXPECT_FLOAT_EQ(dump["engine"]["masterVolume"].get<float>(), 0.3f);
}

// The money display's keys are actions like the others, and the gamepad has
// a button column of its own: both chosen in the menu's settings (the key
// or button taken for a binding does nothing else), refused where taken,
// and in force after a restart; RESTAURAR PADRÃO puts both back.
TEST_F(SettingsFlowTest, TheMoneyKeysAndThePadButtonsAreChosenLikeTheKeysAndRemembered) {
  const std::string onFoot = "Canvas/Configuracoes/PaginaAPe/";
  const std::string pad = "Canvas/Configuracoes/PaginaGamepad/";
  const auto r = play(R"(frames 2
set :DataGame.Result 0
press Canvas/Configurar
press Canvas/Configuracoes/AbaAPe
frames 1
expect-text )" + onFoot +
                      R"(Tecla32/Texto E
press )" + onFoot + R"(Tecla32
key k
frames 1
expect-text )" + onFoot +
                      R"(Tecla32/Texto K
press Canvas/Configuracoes/AbaGamepad
frames 1
expect-text )" + pad + R"(Botao16/Texto —
press )" + pad + R"(Botao16
frames 1
expect-text )" + pad + R"(Botao16/Texto ...
pad x
frames 1
expect-text )" + pad + R"(Mensagem "O BOTÃO X JÁ É DE BUZINA"
press )" + pad + R"(Botao10
pad back
frames 1
expect-text )" + pad + R"(Botao10/Texto —
press )" + pad + R"(Botao16
pad x
frames 1
expect-text )" + pad + R"(Botao16/Texto X
press )" + pad + R"(Botao16
pad y
frames 1
expect-text )" + pad + R"(Mensagem "O BOTÃO Y JÁ É DA CÂMERA"
press )" + pad + R"(Botao16
pad start
frames 1
expect-text )" + pad + R"(Botao16/Texto X
expect Canvas/Configuracoes active
# the key and the button taken for the bindings added nothing
expect-field :DataGame.Result 0
quit
)");
  ASSERT_EQ(r.status, 0) << r.err;

  const auto again = playShipped(tmp, "again", R"(frames 2
set :DataGame.Result 0
key k
frames 1
expect-field :DataGame.Result 10000
key e
frames 1
expect-field :DataGame.Result 10000
pad x
frames 1
expect-field :DataGame.Result 20000
key t
frames 1
expect-field :DataGame.Result 19990
dump )" + (tmp / "chosen.json") + R"(
press Canvas/Configurar
press Canvas/Configuracoes/AbaGamepad
frames 1
expect-text )" + pad + R"(Botao16/Texto X
press )" + pad + R"(Restaurar
frames 1
expect-text )" + pad + R"(Botao16/Texto —
expect-text )" + pad + R"(Botao10/Texto X
expect-text )" + pad + R"(Mensagem "BOTÕES PADRÃO RESTAURADOS"
expect-text )" + onFoot + R"(Tecla32/Texto E
quit
)",
                                 "");
  ASSERT_EQ(again.status, 0) << again.err;
  const auto chosen = nlohmann::json::parse(tmp.read("chosen.json"));
  const std::string buttons = chosen["engine"]["padButtons"].get<std::string>();
  EXPECT_NE(buttons.find(";buzina=;"), std::string::npos) << buttons;
  EXPECT_NE(buttons.find(";dinheiromais=x;"), std::string::npos) << buttons;
}

// A gamepad in the city: its default buttons start the engine, drive and
// pause; a button chosen on the pause's GAMEPAD page (L3, freed from the headlights,
// for the gearbox mode) works at once.
TEST_F(SettingsFlowTest, ThePadDrivesOnItsButtonsAndAButtonChosenInThePauseWorksAtOnce) {
  const std::string pad = "Canvas/Configuracoes/PaginaGamepad/";
  const auto r = play(kToCity + R"(pad rs
frames 2
expect-field Caminhao:VehicleController.engineRunning true
pad-hold up
seconds 1
expect-field Caminhao:VehicleController.throttle 0.55 0.45
pad-release up
pad start
frames 1
expect Canvas/Pausa active
press Canvas/Pausa/Configuracoes
press Canvas/Configuracoes/AbaGamepad
frames 1
press )" + pad + R"(Botao11
pad back
frames 1
expect-text )" + pad + R"(Botao11/Texto —
press )" + pad + R"(Botao8
pad ls
frames 1
expect-text )" + pad + R"(Botao8/Texto L3
press Canvas/Configuracoes/Voltar
frames 1
pad start
frames 1
expect Canvas/Pausa inactive
expect-field Caminhao:VehicleController.manualGearbox false
pad ls
frames 1
expect-field Caminhao:VehicleController.manualGearbox true
quit
)");
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
}  // namespace boleia::e2e
