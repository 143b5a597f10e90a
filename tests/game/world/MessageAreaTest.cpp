// The message area: one message a line, a queue behind the lines, a time on
// screen for posted messages and a hold for hints while their zone is near.

#include "world/MessageArea.hpp"

#include <gtest/gtest.h>

#include "game/GameFixture.hpp"
#include "platform/ui/Label.hpp"
#include "world/Mensagem.hpp"

namespace boleia::test {
namespace {

class MessageAreaTest : public GameFixture {
 protected:
  // An area of two lines, 2 s a message.
  MessageArea& makeArea() {
    GameObject& o = object("Mensagens");
    for (int i = 0; i < 2; ++i) {
      GameObject& line = object("Linha" + std::to_string(i + 1), &o);
      lines[i] = &line.addComponent<TextLabel>();
    }
    area = &add<MessageArea>(o);
    area->linhas = {lines[0], lines[1]};
    area->duracao = 2;
    return *area;
  }
  std::string shown(int i) const { return lines[i]->enabled() ? lines[i]->text() : "(off)"; }

  TextLabel* lines[2] = {};
  MessageArea* area = nullptr;
};

TEST_F(MessageAreaTest, MessagesTakeOneLineEachWaitInTurnAndLeaveAfterTheirTime) {
  MessageArea& a = makeArea();
  frames(1);
  EXPECT_EQ(shown(0), "(off)");
  EXPECT_EQ(shown(1), "(off)");
  call(a, "Mostrar", Arg::string("PEDÁGIO PAGO: R$ 100"));
  a.post("SEM DINHEIRO", 4);
  a.post("FRETE ENTREGUE: R$ 9.800", 2);
  a.post("SEM DINHEIRO", 4);              // on view already: not twice
  a.post("FRETE ENTREGUE: R$ 9.800", 2);  // waiting already: not twice
  EXPECT_EQ(shown(0), "PEDÁGIO PAGO: R$ 100");
  EXPECT_EQ(shown(1), "SEM DINHEIRO");
  EXPECT_EQ(a.fila, (std::vector<std::string>{"FRETE ENTREGUE: R$ 9.800"}));
  seconds(2.1);  // the first one's time is up: the waiting one takes its line
  EXPECT_EQ(shown(0), "FRETE ENTREGUE: R$ 9.800");
  EXPECT_EQ(shown(1), "SEM DINHEIRO");
  EXPECT_TRUE(a.fila.empty());
  seconds(2.1);
  EXPECT_EQ(shown(0), "(off)");
  EXPECT_EQ(shown(1), "(off)");
  EXPECT_EQ(a.mostrando, (std::vector<std::string>{"", ""}));
  // A full queue drops what comes past its capacity, and says so.
  a.capacidade = 1;
  for (const char* t : {"A", "B", "C", "D"}) a.post(t, 1);
  EXPECT_EQ(a.fila, (std::vector<std::string>{"C"}));
  bool told = false;
  for (const LogLine& line : engine->log().captured())
    told = told || line.text.find("message dropped") != std::string::npos;
  EXPECT_TRUE(told);
}

TEST_F(MessageAreaTest, AHintIsHeldWhileItsZoneIsNearAndHintsNeverShareALine) {
  MessageArea& a = makeArea();
  GameObject& player = object("Jogador");
  player.setTag("Player");
  player.transform().setPosition({100, 0, 0});
  Mensagem* hints[3];
  TextLabel* texts[3];
  const char* words[3] = {"POSTO À DIREITA", "PEDÁGIO À FRENTE", "DEPÓSITO DE CARGAS"};
  for (int i = 0; i < 3; ++i) {
    GameObject& source = object(std::string("Texto") + std::to_string(i));
    texts[i] = &source.addComponent<TextLabel>();
    texts[i]->setText(words[i]);
    GameObject& zone = object(std::string("Zona") + std::to_string(i));
    hints[i] = &add<Mensagem>(zone);
    hints[i]->texto = texts[i];
    hints[i]->distancia = 10;
    hints[i]->area = &a;
  }
  frames(1);
  player.transform().setPosition({0, 0, 0});  // near all three
  seconds(5);                                 // held: no time runs out
  EXPECT_EQ(shown(0), "POSTO À DIREITA");
  EXPECT_EQ(shown(1), "PEDÁGIO À FRENTE");
  EXPECT_EQ(a.fila, (std::vector<std::string>{"DEPÓSITO DE CARGAS"}));
  EXPECT_EQ(a.restante, (std::vector<float>{-1.f, -1.f}));
  for (TextLabel* t : texts) EXPECT_FALSE(t->enabled()) << "the zone's own label stays hidden";
  // The first zone left behind: the waiting hint takes its line.
  hints[0]->gameObject().transform().setPosition({100, 0, 0});
  frames(1);
  EXPECT_EQ(shown(0), "DEPÓSITO DE CARGAS");
  EXPECT_EQ(shown(1), "PEDÁGIO À FRENTE");
  // A zone switched off lets its hint go.
  hints[1]->gameObject().setActive(false);
  frames(1);
  EXPECT_EQ(shown(1), "(off)");
  // The runner sets the state as the dump shows it.
  a.mostrando = {"", "TESTE"};
  a.restante = {0, 1};
  frames(1);
  EXPECT_EQ(shown(1), "TESTE");
}

}  // namespace
}  // namespace boleia::test
