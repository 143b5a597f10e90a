// Purchases as a player meets them through the shipped scenes: a press that
// comes twice before the next frame pays once.

#include <gtest/gtest.h>

#include <string>

#include "GameProcess.hpp"

namespace boleia::e2e {
namespace {

using nlohmann::json;

class PurchaseTest : public ::testing::Test {
 protected:
  ProcessResult play(const std::string& name, const std::string& script) {
    return playShipped(tmp, name, script, name + ".json");
  }
  json dump(const std::string& name) const { return json::parse(tmp.read(name + ".json")); }
  static bool logged(const json& d, const std::string& fragment) {
    for (const auto& line : d["info"])
      if (line.get<std::string>().find(fragment) != std::string::npos) return true;
    return false;
  }

  TempDir tmp;
};

// Two quick clicks on COMPRAR land in one frame: one truck, one payment.
TEST_F(PurchaseTest, TwoPressesOnATruckInOneFrameBuyItOnce) {
  const ProcessResult run = play("garage", R"(frames 2
press Canvas/Jogar
frames 2
set :DataGame.Result 30000
press Canvas/Proximo
frames 1
press Canvas/Painel2/Comprar
press Canvas/Painel2/Comprar
frames 1
expect-field :DataGame.Result 15000
expect Canvas/Painel2/Comecar active
expect-pref Carro2 1
expect-pref Dinheiro 15000
expect-text Canvas/Dinheiro "R$\u00a015.000"
quit
)");
  ASSERT_EQ(run.status, 0) << run.err;
  const json d = dump("garage");
  EXPECT_TRUE(logged(d, "money: -15000.00 truck 2, balance 15000.00")) << d["info"].dump();
}

// The garage's side panel: the balance and every truck's price before
// anything is pressed, the truck on show picked out; buying one takes its
// price off the balance and its row reads COMPRADO. The panel stays clear
// of the truck's controls at every screen size.
TEST_F(PurchaseTest, TheGaragePanelShowsPricesAndTheBalanceAndMarksWhatIsBought) {
  const ProcessResult run = play("panel", R"(frames 2
press Canvas/Jogar
frames 2
set :DataGame.Result 20000
frames 1
expect-text Canvas/Saldo "SALDO"
expect-text Canvas/Frota "CAMINHÕES"
expect-text Canvas/Dinheiro "R$\u00a020.000"
expect-text Canvas/Lista/Linha1/Valor "GRÁTIS"
expect-text Canvas/Lista/Linha2/Valor "R$\u00a015.000"
expect-text Canvas/Lista/Linha5/Valor "R$\u00a060.000"
expect-text Canvas/Preco "R$: 0"
expect-field Canvas/Lista:ListaCaminhoes.atual 0
expect-field Canvas/Lista:ListaCaminhoes.comprados []
press Canvas/Proximo
frames 1
expect-field Canvas/Lista:ListaCaminhoes.atual 1
expect-text Canvas/Preco "R$: 15000"
press Canvas/Painel2/Comprar
frames 1
expect-text Canvas/Dinheiro "R$\u00a05.000"
expect-text Canvas/Lista/Linha2/Valor "COMPRADO"
expect-text Canvas/Lista/Linha3/Valor "R$\u00a030.000"
expect-field Canvas/Lista:ListaCaminhoes.comprados [2]
expect Canvas/Painel2/Comecar active
check-layout 1280x720 1920x1080 1024x768 2400x1080 2560x1080
quit
)");
  ASSERT_EQ(run.status, 0) << run.err;
}

// A truck not bought can be dressed up in the workshop but nothing on it is
// sold; the line under the panels says to buy it in the garage first.
TEST_F(PurchaseTest, TheWorkshopSellsNothingForATruckNotOwned) {
  const ProcessResult run = play("workshop", R"(frames 2
press Canvas/Jogar
frames 2
press Canvas/Oficina
frames 2
set :DataGame.Result 10000
press Canvas/Botoes/Trocar/Caminhao2
frames 1
expect Canvas/Caminhao2/Bloqueio active
expect-text Canvas/Caminhao2/Bloqueio "COMPRE ESTE CAMINHÃO NA GARAGEM PRIMEIRO"
press Canvas/Botoes/Caminhao2/Defletor
press Canvas/Caminhao2/Defletor/Direita
expect Caminhoes/Caminhao2/Defletor/Modelo2 active
press Canvas/Caminhao2/Defletor/Comprar
frames 1
expect-text Canvas/Caminhao2/Defletor/Erro "COMPRE ESTE CAMINHÃO NA GARAGEM PRIMEIRO"
expect Canvas/Caminhao2/Defletor active
press Canvas/Caminhao2/Defletor/Voltar
press Canvas/Botoes/Caminhao2/Acessorios
press Canvas/Caminhao2/Acessorios/Giroflex/Comprar
frames 1
expect-text Canvas/Caminhao2/Acessorios/Erro "COMPRE ESTE CAMINHÃO NA GARAGEM PRIMEIRO"
expect Caminhoes/Caminhao2/Acessorios/Giroflex inactive
expect-field :DataGame.Result 10000
set :DataGame.Carro2Float 1
frames 1
expect Canvas/Caminhao2/Bloqueio inactive
press Canvas/Caminhao2/Acessorios/Giroflex/Comprar
frames 1
expect-field :DataGame.Result 9600
quit
)");
  ASSERT_EQ(run.status, 0) << run.err;
  const json d = dump("workshop");
  EXPECT_EQ(d["prefs"].dump().find("Caminhao2Defletor"), std::string::npos) << "nothing fitted";
}

}  // namespace
}  // namespace boleia::e2e
