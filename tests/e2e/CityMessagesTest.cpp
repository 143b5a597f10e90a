// The city's passing messages go through its one message area: the toll's
// hint shows on the area's first line (once the hints of every district
// stood each on a label of its own, on top of each other and of the money),
// and no line of the area is cut short, off the screen or over anything.

#include <gtest/gtest.h>

#include "GameProcess.hpp"

namespace boleia::e2e {
namespace {

TEST(CityMessagesTest, TheTollHintTakesALineOfTheMessageAreaAndFitsEveryScreen) {
  TempDir tmp;
  tmp.write("toll.txt", R"(frames 2
press Canvas/Jogar
frames 2
press Canvas/Painel1/Comprar
frames 1
press Canvas/Painel1/Comecar
frames 2
press Canvas/EscolhaCidade/Cidade0
seconds 3.5
expect-text Canvas/Mensagens/Linha1 "POSTO À DIREITA: REDUZA A VELOCIDADE"
key i
frames 2
place Caminhao 3 1 52
hold up
seconds 2.6
expect-text Canvas/Mensagens/Linha1 "PEDÁGIO À FRENTE: R$ 100"
expect-field Canvas/Mensagens:MessageArea.restante [-1,0]
call Canvas/Mensagens:MessageArea.Mostrar "DINHEIRO INSUFICIENTE!"
frames 1
expect-text Canvas/Mensagens/Linha2 "DINHEIRO INSUFICIENTE!"
check-layout
quit
)");
  const ProcessResult r = runProcess(gameExe(), shippedGame(tmp, {"--script", tmp / "toll.txt"}));
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
}  // namespace boleia::e2e
