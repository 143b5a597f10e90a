// The shipped workshop played through the game's own scenes on the real
// store: parts and an accessory bought in one run are on the truck in the
// next, the accessory switched off stays off and comes back on for free;
// the side panel tells what each change costs and what is fitted before a
// press.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GameProcess.hpp"

namespace boleia::e2e {
namespace {

using nlohmann::json;

// The fixture ties scripted runs of the game to one temporary folder. A test builds a script,
// usually from kToWorkshop plus its own steps, hands it to play(), checks the exit status and may
// then read the state dump back. GoogleTest makes a new fixture object for every test, so
// purchases carry over between two play() calls in one test but not from one test to another.
class WorkshopFlowTest : public ::testing::Test {
 protected:
  // The name labels the run and also names its dump, name + ".json", which dump() opens later. Two
  // runs in one test need different names, or the second would replace the first one's dump.
  ProcessResult play(const std::string& name, const std::string& script) {
    return playShipped(tmp, name, script, name + ".json");
  }
  // Takes the name without its extension. It parses whatever file is there, so check the run's
  // status first: json::parse throws on text that is not JSON. The file may also come from a dump
  // command inside a script, as "workshop" does below.
  json dump(const std::string& name) const { return json::parse(tmp.read(name + ".json")); }

  // Shared by the runs of a test; this is how the second run finds what the first one bought.
  TempDir tmp;
};

// From the first scene through the garage (truck 1 is free, and parts are
// sold only for a truck the player owns) into the workshop.
constexpr const char* kToWorkshop = R"(frames 2
press Canvas/Jogar
frames 2
press Canvas/Painel1/Comprar
frames 1
press Canvas/Oficina
frames 2
)";

// Two runs over one store. The first buys a bumper, rear wheels and a beacon, and backs out of a
// front wheel change; the second buys nothing new and checks what was kept. Saved part numbers
// count from 0 while the models count from 1, so Modelo3 of the bumper is stored as 2.
TEST_F(WorkshopFlowTest, FittedPartsAndAnAccessorySwitchedOffSurviveARestart) {
  const ProcessResult first =
      play("first", std::string(kToWorkshop) + R"(# 10,000 from the money display's key
key e
frames 2
expect-text Canvas/Dinheiro "R$\u00a010.000"
expect Caminhoes/Caminhao1/Parachoque/Modelo1 active

# the bumper: two steps right, bought for 459
press Canvas/Botoes/Caminhao1/Parachoque
frames 1
expect-text Canvas/Caminhao1/Parachoque/Numero "ATUAL: 1"
press Canvas/Caminhao1/Parachoque/Direita
press Canvas/Caminhao1/Parachoque/Direita
expect Caminhoes/Caminhao1/Parachoque/Modelo3 active
expect Caminhoes/Caminhao1/Parachoque/Modelo1 inactive
press Canvas/Caminhao1/Parachoque/Comprar
frames 1
expect Canvas/Caminhao1/Parachoque inactive
expect Canvas/Botoes active
expect-pref Caminhao1Parachoque 2

# a look at the front wheels, then back: nothing bought
press Canvas/Botoes/Caminhao1/RodasFrente
press Canvas/Caminhao1/RodasFrente/Esquerda
expect Caminhoes/Caminhao1/RodasFrente/Lugar2/Modelo3 active
press Canvas/Caminhao1/RodasFrente/Voltar
frames 1
expect Caminhoes/Caminhao1/RodasFrente/Lugar2/Modelo1 active
expect Canvas/Botoes active

# the rear wheels: one step, bought for 1,000
press Canvas/Botoes/Caminhao1/RodasTras
press Canvas/Caminhao1/RodasTras/Direita
expect-text Canvas/Caminhao1/RodasTras/Numero "RODAS TRASEIRAS: 2"
press Canvas/Caminhao1/RodasTras/Comprar
frames 1
expect-pref Caminhao1RodasTras 1

# the beacon: bought for 400, then switched off
press Canvas/Botoes/Caminhao1/Acessorios
frames 1
expect-text Canvas/Caminhao1/Acessorios/Giroflex/Preco "Preço: R$ 400"
press Canvas/Caminhao1/Acessorios/Giroflex/Comprar
expect Caminhoes/Caminhao1/Acessorios/Giroflex active
press Canvas/Caminhao1/Acessorios/Giroflex/Ativar
expect Caminhoes/Caminhao1/Acessorios/Giroflex inactive
frames 1
expect-text Canvas/Dinheiro "R$\u00a08.141"
quit
)");
  // ASSERT, not EXPECT: it leaves the test here, so the second run never starts on a half-filled
  // store.
  ASSERT_EQ(first.status, 0) << first.err;
  // 10,000 - 459 for the bumper - 1,000 for the rear wheels - 400 for the beacon = 8,141. The
  // front wheels were tried and put back, so they cost nothing.
  EXPECT_EQ(dump("first")["state"]["Result"], 8141.0);

  // There is no "key e" here, so the 8,141 can only come from the store. One saved rear wheel
  // choice has to show at several places, hence the checks on both Lugar1 and Lugar4; the front
  // wheels must still be the first model, as that change was never bought.
  const ProcessResult second = play("second", std::string(kToWorkshop) + R"(expect-pref Dinheiro 8141
expect-text Canvas/Dinheiro "R$\u00a08.141"
expect Caminhoes/Caminhao1/Parachoque/Modelo3 active
expect Caminhoes/Caminhao1/Parachoque/Modelo1 inactive
expect Caminhoes/Caminhao1/RodasTras/Lugar1/Modelo2 active
expect Caminhoes/Caminhao1/RodasTras/Lugar4/Modelo2 active
expect Caminhoes/Caminhao1/RodasTras/Lugar4/Modelo1 inactive
expect Caminhoes/Caminhao1/RodasFrente/Lugar1/Modelo1 active
expect Caminhoes/Caminhao1/Acessorios/Giroflex inactive
expect-pref Caminhao1Giroflex_disabled 1
expect-pref Caminhao1Giroflex_activated 0
expect-pref Caminhao1Giroflex_ativar 1

# switched on again without paying; buying again is locked
press Canvas/Botoes/Caminhao1/Acessorios
press Canvas/Caminhao1/Acessorios/Giroflex/Ativar
expect Caminhoes/Caminhao1/Acessorios/Giroflex active
expect-pref Caminhao1Giroflex_activated 1
press Canvas/Caminhao1/Acessorios/Giroflex/Comprar
frames 1
expect-text Canvas/Dinheiro "R$\u00a08.141"
quit
)");
  ASSERT_EQ(second.status, 0) << second.err;
  const json d = dump("second");
  // Unchanged, although this run pressed both the beacon's switch and its buy button: neither may
  // charge for an accessory already owned.
  EXPECT_EQ(d["state"]["Result"], 8141.0);
  EXPECT_EQ(d["notice"], "");
}

// Every part kind of every truck reads and writes a key of its own; the
// garage is one button away.
TEST_F(WorkshopFlowTest, EveryTruckHasItsOwnKeys) {
  // Truck 5 is made available by setting its field, not by buying it. Its new wheels must be saved
  // under its own key and leave truck 1 on its first rear model. The dump is taken before
  // Canvas/Garagem is pressed, while the workshop's components are still loaded.
  const ProcessResult run = play("trucks", std::string(kToWorkshop) + R"(key e
set :DataGame.Carro5Float 1
frames 2
press Canvas/Botoes/Trocar/Caminhao5
frames 1
expect Caminhoes/Caminhao5 active
expect Caminhoes/Caminhao1 inactive
press Canvas/Botoes/Caminhao5/Rodas
press Canvas/Caminhao5/Rodas/Direita
expect-text Canvas/Caminhao5/Rodas/Numero "RODAS: 2"
press Canvas/Caminhao5/Rodas/Comprar
frames 1
expect-pref Caminhao5Rodas 1
press Canvas/Botoes/Trocar/Caminhao1
frames 1
expect Caminhoes/Caminhao1/RodasTras/Lugar1/Modelo1 active
dump )" + (tmp / "workshop.json") + R"(
press Canvas/Garagem
frames 2
expect Canvas/Oficina active
expect-text Canvas/Preco "R$: 0"
quit
)");
  ASSERT_EQ(run.status, 0) << run.err;
  // This is the dump the script asked for in mid-run, not the "trucks" one named in play().
  const json d = dump("workshop");
  // One set for part and accessory keys together, so a clash between the two kinds shows up as
  // well.
  std::set<std::string> keys;
  for (const auto& [path, fields] : d["fields"].items()) {
    for (const char* f : {"chaveDefletor", "chaveTanque", "chaveLameiro", "chaveCapaAtual", "chaveParachoque",
                          "chaveRodaAtual", "chaveCapa"}) {
      // The JSON is const here, and operator[] on a const object must not be given a missing key,
      // so absent fields are skipped first.
      if (!fields.contains(f)) continue;
      // insert() returns false in second when the key is already there; path then names the
      // component that repeated it.
      EXPECT_TRUE(keys.insert(fields[f].get<std::string>()).second) << path;
    }
    // Accessories keep their keys one level deeper, in a list of entries, so they need a loop of
    // their own.
    if (!fields.contains("Oficinas")) continue;
    for (const auto& entry : fields["Oficinas"]) {
      EXPECT_TRUE(keys.insert(entry["playerPrefKey"].get<std::string>()).second) << path;
    }
  }
  // 44 + 10 + 1 + 30 = 85. The inserts above catch a repeated key; this total catches a selector
  // or accessory that is absent from the dump.
  EXPECT_EQ(keys.size(), 4u * 11u + 10u + 1u + 5u * 6u)
      << "11 selectors on a 4x2 truck, 10 on the 6x2, 1 on the trailer, 6 accessories a truck";
}

// The main panel groups the parts under headings with what a change costs
// on each button; a part's panel lists its choices with their prices and
// marks the fitted one; a purchase moves the balance and the mark, and the
// accessory's button counts what was bought. The layout check holds with
// the panels open.
TEST_F(WorkshopFlowTest, TheSidePanelShowsPricesAndWhatIsFittedBeforeAPress) {
  // Stepping left from the first deflector wraps round to the third: atual becomes 2, shown as
  // "ATUAL: 3", while instalado stays 0 until the purchase. The balance goes 10,000 - 359 = 9,641,
  // then - 400 for the beacon = 9,241.
  const ProcessResult r = play("panel", std::string(kToWorkshop) + R"(key e
frames 2
expect-text Canvas/Dinheiro "R$\u00a010.000"
expect Canvas/Botoes/Painel active
expect-text Canvas/Botoes/GrupoCabine CABINE
expect-text Canvas/Botoes/GrupoRodas RODAS
expect-text Canvas/Botoes/GrupoLuzes LUZES
expect-text Canvas/Botoes/GrupoAcessorios ACESSÓRIOS
expect-text Canvas/Botoes/GrupoPintura PINTURA
expect-text Canvas/Botoes/Caminhao1/Defletor/Texto DEFLETOR
expect-text Canvas/Botoes/Caminhao1/Defletor/Valor "R$\u00a0359"
expect-text Canvas/Botoes/Caminhao1/RodasTras/Valor "R$\u00a01.000"
expect-text Canvas/Botoes/Caminhao1/Porcas/Valor GRÁTIS
expect-text Canvas/Botoes/Capas/Valor "R$\u00a01.000"
expect-text Canvas/Botoes/Caminhao1/Acessorios/Valor "0/6 COMPRADOS"
expect-text Canvas/Botoes/Caminhao1/Pintura/Valor GRÁTIS
check-layout

# the deflector's panel: the first model is fitted, the others cost 359
press Canvas/Botoes/Caminhao1/Defletor
frames 1
expect-text Canvas/Caminhao1/Defletor/Titulo DEFLETOR
expect-text Canvas/Caminhao1/Defletor/Preco "R$\u00a0359"
expect-text Canvas/Caminhao1/Defletor/Modelos/Linha1/Valor INSTALADO
expect-text Canvas/Caminhao1/Defletor/Modelos/Linha2/Valor "R$\u00a0359"
expect-text Canvas/Caminhao1/Defletor/Modelos/Linha3/Valor "R$\u00a0359"
expect-field Canvas/Caminhao1/ListaDefletor:ListaPecas.instalado 0
expect-field Canvas/Caminhao1/ListaDefletor:ListaPecas.atual 0
press Canvas/Caminhao1/Defletor/Esquerda
frames 1
expect-field Canvas/Caminhao1/ListaDefletor:ListaPecas.atual 2
expect-text Canvas/Caminhao1/Defletor/Numero "ATUAL: 3"
check-layout

# bought: the balance drops by 359 and the mark moves to the third model
press Canvas/Caminhao1/Defletor/Comprar
frames 1
expect-text Canvas/Dinheiro "R$\u00a09.641"
expect Canvas/Botoes active
press Canvas/Botoes/Caminhao1/Defletor
frames 1
expect-text Canvas/Caminhao1/Defletor/Modelos/Linha1/Valor "R$\u00a0359"
expect-text Canvas/Caminhao1/Defletor/Modelos/Linha3/Valor INSTALADO
expect-field Canvas/Caminhao1/ListaDefletor:ListaPecas.instalado 2
press Canvas/Caminhao1/Defletor/Voltar
frames 1

# the nuts fit for free; their list says so
press Canvas/Botoes/Caminhao1/Porcas
frames 1
expect-text Canvas/Caminhao1/Porcas/Modelos/Linha2/Valor GRÁTIS
press Canvas/Caminhao1/Porcas/Voltar
frames 1

# an accessory bought: its row and the main button say so
press Canvas/Botoes/Caminhao1/Acessorios
frames 1
expect-text Canvas/Caminhao1/Acessorios/Giroflex/Marca ""
press Canvas/Caminhao1/Acessorios/Giroflex/Comprar
frames 1
expect-text Canvas/Caminhao1/Acessorios/Giroflex/Marca COMPRADO
expect-field Canvas/Caminhao1/ContagemAcessorios:ContagemAcessorios.comprados [6]
expect-text Canvas/Dinheiro "R$\u00a09.241"
check-layout
press Canvas/Caminhao1/Acessorios/Fechar
frames 1
expect-text Canvas/Botoes/Caminhao1/Acessorios/Valor "1/6 COMPRADOS"
quit
)");
  // The expectations are all in the script, so the exit status is the one thing checked here; on
  // failure the game's error output is printed with it.
  ASSERT_EQ(r.status, 0) << r.err;
}

}  // namespace
}  // namespace boleia::e2e
