// Every screen of the shipped game as a player meets it (the menu, the
// garage and its pause panel, the workshop with a part panel, the accessory
// shop and the paint panel, the city as it opens and on the road near the
// toll with its hint on view, the city's pause panel, the depot's offer and
// receipt, the empty tank) passes the runner's layout check at the five
// screen sizes: no text cut short, no controls or texts on each other,
// nothing off the screen, every control a fingertip.

#include <gtest/gtest.h>

#include "GameProcess.hpp"

namespace boleia::e2e {
namespace {

TEST(ShippedLayoutTest, EveryScreenPassesTheLayoutCheckAtEverySize) {
  TempDir tmp;
  tmp.write("screens.txt", R"(frames 2
check-layout
press Canvas/Jogar
frames 2
check-layout
press Canvas/BotaoPausa
frames 1
check-layout
press Canvas/Pausa/Continuar
frames 1
press Canvas/Painel1/Comprar
frames 1
check-layout
press Canvas/Oficina
frames 2
check-layout
press Canvas/Botoes/Caminhao1/Defletor
frames 1
check-layout
press Canvas/Caminhao1/Defletor/Voltar
frames 1
press Canvas/Botoes/Caminhao1/Acessorios
frames 1
check-layout
press Canvas/Caminhao1/Acessorios/Fechar
frames 1
press Canvas/Botoes/Caminhao1/Pintura
frames 1
check-layout
press Canvas/Caminhao1/Pintura/Fechar
frames 1
press Canvas/Garagem
frames 2
press Canvas/Painel1/Comecar
frames 2
check-layout
press Canvas/EscolhaCidade/Cidade0
seconds 3.5
check-layout
key i
frames 2
place Caminhao 3 1 52
hold up
seconds 2.6
check-layout
press Canvas/BotaoPausa
frames 1
check-layout
press Canvas/Pausa/Continuar
frames 1
set-active Canvas/Fretes on
frames 1
check-layout
set-active Canvas/Fretes off
set-active Canvas/FreteContratado on
frames 1
check-layout
set-active Canvas/FreteContratado off
set-active Canvas/SemCombustivel on
frames 1
check-layout
set-active Canvas/SemCombustivel off
quit
)");
  const ProcessResult r = runProcess(gameExe(), shippedGame(tmp, {"--script", tmp / "screens.txt"}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("warn"), std::string::npos) << r.err;

  // A phone held sideways with a notch and rounded corners (132 px off each
  // side, 40 off the bottom): everything stays inside what is left.
  std::string notched = "safe-area 132 0 132 40\n" + tmp.read("screens.txt");
  for (std::size_t at = notched.find("check-layout\n"); at != std::string::npos;
       at = notched.find("check-layout\n", at + 1))
    notched.replace(at, 12, "check-layout 2400x1080 2560x1080");
  tmp.write("notched.txt", notched);
  const ProcessResult n = runProcess(gameExe(), shippedGame(tmp, {"--script", tmp / "notched.txt"}));
  EXPECT_EQ(n.status, 0) << n.err;
}

}  // namespace
}  // namespace boleia::e2e
