// The workshop's paint panel played through the game's own scenes on the
// real store: colours, slider adjustments and a picture on the cab chosen
// in one run are there in the next; the camera button without a screen to
// capture brings the interface back and says the picture was not saved.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameProcess.hpp"
#include "platform/image/ImageCodec.hpp"

namespace boleia::e2e {
namespace {

namespace fs = std::filesystem;

// Runs the game executable twice on one temporary folder and checks that the second process finds
// what the first one stored. play() writes a script, starts a headless game on the shipped assets
// and returns its exit status and error text. Both scripts start with kToPaint, and their expect
// lines do most of the checking inside the game, so the C++ side looks only at the status and the
// picture file. The order matters: the second run reads what the first saved, then removes the
// picture.
class PaintFlowTest : public ::testing::Test {
 protected:
  ProcessResult play(const std::string& name, const std::string& script) {
    tmp.write(name + ".txt", script);
    // The data folder does not depend on name, so successive runs in one test share their saved
    // state.
    return runProcess(gameExe(), {"--headless", "--assets", std::string(BOLEIA_SOURCE_DIR) + "/assets",
                                  "--data-dir", tmp / "data", "--culture", "pt-BR", "--script",
                                  tmp / (name + ".txt"), "--dump", tmp / (name + ".json")});
  }
  TempDir tmp;
};

constexpr const char* kToPaint = R"(frames 2
press Canvas/Jogar
frames 2
press Canvas/Painel1/Comprar
frames 1
press Canvas/Oficina
frames 2
press Canvas/Botoes/Caminhao1/Pintura
frames 1
)";

TEST_F(PaintFlowTest, ColoursAdjustmentsAndAPictureSurviveARestart) {
  std::vector<std::uint8_t> rgb(4 * 4 * 3, 200), png;
  std::string error;
  ASSERT_TRUE(encodePngToMemory(4, 4, rgb, png, error)) << error;
  const std::string picture = tmp / "foto.png";
  tmp.write("foto.png", std::string(png.begin(), png.end()));

  // Cor2 must store blue as 0.75, which is BF in the hex text (191 / 255 = 0.749). The hex text
  // keeps alpha FF while Cabine_a takes the slider's 0.6. The gallery dialog is only opened and
  // cancelled; the picture reaches onImagePicked directly, by its path.
  const ProcessResult first = play("first", std::string(kToPaint) + R"(
# a first visit keeps the cab opaque
expect-field Canvas/Caminhao1/Pintura/Cabine/Opacidade:Slider.value 1
press Canvas/Caminhao1/Pintura/Cabine/Cor2
slider Canvas/Caminhao1/Pintura/Cabine/Opacidade 0.6
press Canvas/Caminhao1/Pintura/Cabine/Salvar
expect-pref Caminhao1Cabine_b 0.75
expect-pref Caminhao1Cabine_a 0.6
expect-pref corSelecionada "#1A59BFFF"
press Canvas/Caminhao1/Pintura/Rodas/Cor5
press Canvas/Caminhao1/Pintura/Rodas/Salvar
slider Canvas/Caminhao1/Pintura/Ajustes/Comprimento 1.4
frames 1
expect-pref Caminhao1TanquesComprimento 1.4

# the gallery dialog opens with its title; cancelling changes nothing
press Canvas/Caminhao1/Pintura/Adesivo/Escolher
frames 2
expect DontDestroyOnLoad:Galeria/Tela active
expect-text DontDestroyOnLoad:Galeria/Tela/Titulo "Selecione uma imagem"
press DontDestroyOnLoad:Galeria/Tela/Cancelar
frames 1
expect DontDestroyOnLoad:Galeria/Tela inactive
call Canvas/Caminhao1/Pintura/Adesivo:TextureLoader.onImagePicked ")" +
                                                picture + R"("
frames 1

# the camera: no screen to capture in a headless run
press Canvas/Botoes/Caminhao1/Pintura
press Canvas/Caminhao1/Pintura/Fechar
frames 1
press Canvas/Botoes/Foto
frames 1
expect Canvas/Botoes active
expect Canvas/Dinheiro active
expect-text Canvas/Foto/Mensagem "Não foi possível salvar a foto da tela."
quit
)");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_TRUE(fs::exists(tmp / "data/Cabine.png"));

  const ProcessResult second = play("second", std::string(kToPaint) + R"(
expect-field Canvas/Caminhao1/Pintura/Ajustes/Comprimento:Slider.value 1.4
expect-field Canvas/Caminhao1/Pintura/Cabine/Opacidade:Slider.value 0.6 0.001
expect-pref Caminhao1Rodas_r 0.95
press Canvas/Caminhao1/Pintura/Adesivo/Remover
frames 1
expect-pref IsMaterialWhite 0
quit
)");
  ASSERT_EQ(second.status, 0) << second.err;
  // The first run left this file behind, so its absence now shows that Remover deleted it.
  EXPECT_FALSE(fs::exists(tmp / "data/Cabine.png"));
}

}  // namespace
}  // namespace boleia::e2e
