/*
 * Checks the money display, which writes the balance to two labels and to the preferences every
 * frame, and the code box, which holds the balance at a fixed amount while its field contains the
 * right text. Both work on the static members of DataGame, so a test sets DataGame::Result
 * directly, runs a frame and reads the labels, the preferences or the balance again. The expected
 * texts depend on the culture the fixture names.
 */
#include <gtest/gtest.h>

#include "game/GameFixture.hpp"
#include "platform/scene/AssetsValidator.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Label.hpp"
#include "state/Dinheiro.hpp"
#include "state/DinheiroGravadores.hpp"

namespace boleia::test {
namespace {

// The Brazilian format puts a no-break space between symbol and number. A plain space looks the
// same in a failure message but does not compare equal.
const std::string kNbsp = "\u00a0";

class DinheiroTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine->createScene("Garagem", 1);
    GameObject& canvas = object("Canvas");
    money = &object("Money", &canvas).addComponent<RichTextLabel>();
    moneyOf = &object("MoneyOficina", &canvas).addComponent<RichTextLabel>();
    dinheiro = &add<Dinheiro>(canvas);
    dinheiro->MoneyUI = money;
    dinheiro->MoneyUIof = moneyOf;
  }
  RichTextLabel* money = nullptr;
  RichTextLabel* moneyOf = nullptr;
  Dinheiro* dinheiro = nullptr;
};

TEST_F(DinheiroTest, OperationsAddTheirAmounts) {
  // The second column decides, not the number in the name: VIAGEM9300 adds 8900, VIAGEM2850 adds
  // 6800 and ANUNCIO50 adds 10.
  const std::pair<const char*, float> table[] = {
      {"DINHEIROPOW", 1000000}, {"VIAGEM9800", 9800},   {"VIAGEM7400", 7400},   {"VIAGEM8200", 8200},
      {"VIAGEM9300", 8900},     {"VIAGEM2850", 6800},   {"ANUNCIO50", 10},      {"PEDAGIO100", -100},
      {"VIAGEM6500", 6500},     {"VIAGEM1000", 1000},   {"VIAGEM5000", 5000},   {"VIAGEM6000", 6000},
      {"VIAGEM7000", 7000},     {"VIAGEM7200", 7200},   {"VIAGEM7500", 7500},   {"VIAGEM6200", 6200},
      {"VIAGEM7800", 7800},     {"VIAGEM11000", 11000}, {"VIAGEM10500", 10500},
  };
  // Keeps the table complete: an operation added to the component without a row here fails at this
  // line.
  EXPECT_EQ(dinheiro->type()->operations.size(), std::size(table));
  for (const auto& [op, amount] : table) {
    // Starting each time from 50 shows that the amount is added and does not replace the balance:
    // a toll gives -50, DINHEIROPOW 1000050.
    DataGame::Result = 50;
    call(*dinheiro, op);
    EXPECT_EQ(DataGame::Result, 50 + amount) << op;
  }
}

TEST_F(DinheiroTest, ShowsAndSavesTheBalanceEveryFrame) {
  call(*dinheiro, "PEDAGIO100");  // from 0: a toll takes the balance below zero
  frames(1);
  EXPECT_EQ(money->text(), "-R$" + kNbsp + "100");
  EXPECT_EQ(moneyOf->text(), money->text());
  EXPECT_EQ(prefs().getFloat("Dinheiro"), -100.f);

  // Shown in whole units with a dot between thousands. The half in 1234.5 goes up to 1.235, where
  // rounding to the even number would give 1.234, and -0.4 becomes a zero without a sign.
  const std::pair<float, const char*> shown[] = {{1234.4f, "R$\u00a01.234"},
                                                 {1234.5f, "R$\u00a01.235"},
                                                 {-0.4f, "R$\u00a00"},
                                                 {1000000, "R$\u00a01.000.000"}};
  for (const auto& [balance, text] : shown) {
    DataGame::Result = balance;
    frames(1);
    EXPECT_EQ(money->text(), text) << balance;
  }
}

TEST_F(DinheiroTest, DebugKeysChangeTheBalanceOncePerComponentAndShowNextFrame) {
  // This second component has no labels at all, yet it reads the keys like the first. Each adds
  // 10000 for E and takes 10 for T, which gives 20000 and then 19980.
  add<Dinheiro>(object("SecondDisplay"));
  frames(1);
  engine->input().press(Key::E);
  frames(1);
  engine->input().release(Key::E);
  EXPECT_EQ(DataGame::Result, 20000.f) << "two money displays, two credits";
  EXPECT_EQ(money->text(), "R$" + kNbsp + "0") << "the change shows on the next frame";
  frames(1);
  EXPECT_EQ(money->text(), "R$" + kNbsp + "20.000");
  engine->input().press(Key::T);
  frames(1);
  EXPECT_EQ(DataGame::Result, 19980.f);
}

TEST_F(DinheiroTest, MissingLabelIsSkippedAndTheBalanceStillSaved) {
  // One missing label must stop neither the other label nor the save.
  dinheiro->MoneyUI = nullptr;
  DataGame::Result = 5;
  frames(1);
  EXPECT_EQ(moneyOf->text(), "R$" + kNbsp + "5");
  EXPECT_EQ(prefs().getFloat("Dinheiro"), 5.f);
}

class DinheiroUsCulture : public DinheiroTest {
  std::string culture() override { return "en-US"; }
};

TEST_F(DinheiroUsCulture, UsesTheCulturesSymbolGroupingAndNegativePattern) {
  // Rounds to -1235 and is written with a comma, with the sign before the symbol and no space
  // between symbol and number.
  DataGame::Result = -1234.6f;
  frames(1);
  EXPECT_EQ(money->text(), "-$1,235");
}

class CreatorCodeTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine->createScene("Inicio", 0);
    GameObject& box = object("CodeBox");
    field = &object("Field", &box).addComponent<InputField>();
    button = &object("BotaoMais", &box);
    code = &add<DinheiroGravadores>(box);
    code->Field = field;
    code->BotaoMais = button;
    code->Valor = 500000;
  }
  InputField* field = nullptr;
  GameObject* button = nullptr;
  DinheiroGravadores* code = nullptr;
};

TEST_F(CreatorCodeTest, TheCodeComesFromTheBuildSettings) {
  // No frame has run yet, so the key was already taken from the settings when the component was
  // added.
  EXPECT_EQ(code->Key, "QZMW47TX");
}

// The code the game ships with, read from the shipped build settings.
TEST_F(CreatorCodeTest, TheShippedBuildSettingsCarryTheCreatorCode) {
  SceneErrors errors;
  auto shipped =
      AssetsValidator::readSettings(std::string(BOLEIA_SOURCE_DIR) + "/assets/settings.json", errors);
  ASSERT_TRUE(shipped) << (errors.all().empty() ? "" : errors.all().front().text());
  engine->settings() = std::move(*shipped);
  // A new component is needed, because the one from SetUp was added before the shipped settings
  // replaced the fixture's.
  auto& fresh = add<DinheiroGravadores>(object("OutraCaixa"));
  EXPECT_EQ(fresh.Key, "QZMW47TX");
}

TEST_F(CreatorCodeTest, OnlyTheExactCodePinsTheBalance) {
  // Wrong case, a space before, a space after, a letter short and nothing at all: the text is
  // compared as it stands, without trimming or folding.
  for (const char* text : {"qzmw47tx", " QZMW47TX", "QZMW47TX ", "QZMW47T", ""}) {
    DataGame::Result = 10;
    field->setText(text);
    frames(1);
    EXPECT_EQ(DataGame::Result, 10.f) << "'" << text << "'";
  }
  field->setText("QZMW47TX");
  frames(1);
  EXPECT_EQ(DataGame::Result, 500000.f);
  DataGame::Result -= 45000;  // a purchase seems to go through
  frames(1);
  EXPECT_EQ(DataGame::Result, 500000.f) << "pinned while the field holds the code";
  // The field is emptied before the purchase, so nothing puts the money back: 500000 less 45000
  // stays at 455000.
  field->setText("");
  DataGame::Result -= 45000;
  frames(1);
  EXPECT_EQ(DataGame::Result, 455000.f);
}

// Finishing the typing (or the box's button) answers on the result line;
// a change of the text empties it, and the pinning stays as it was.
TEST_F(CreatorCodeTest, TheResultLineSaysWhetherTheTypedTextIsTheCode) {
  auto& line = object("Resultado").addComponent<TextLabel>();
  code->Resultado = &line;
  frames(1);
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"qzmw47tx", "código inválido"},
               {"QZMW47TX ", "código inválido"},
               {"QZMW47TX", "código aceito"},
               {"", ""}};
  for (const auto& c : cases) {
    // Without this leftover text the last case, which expects an empty line, would pass even if
    // nothing were written.
    line.setText("stale");
    ASSERT_TRUE(field->enterText(c.typed));
    EXPECT_EQ(line.text(), c.shown) << "'" << c.typed << "'";
  }
  // setText changes the text without finishing it, so even the right code gets no answer until the
  // button asks for one.
  field->setText("QZMW47TX");  // typed, not finished yet
  EXPECT_EQ(line.text(), "");
  call(*code, "Conferir");  // the box's button
  EXPECT_EQ(line.text(), "código aceito");
  frames(1);
  EXPECT_EQ(DataGame::Result, 500000.f);
  field->setText("QZMW47T");
  EXPECT_EQ(line.text(), "") << "the line speaks of the text it judged only";
}

TEST_F(CreatorCodeTest, UsedMarkerIsSavedAndHidesTheButton) {
  frames(1);
  EXPECT_TRUE(button->activeSelf());
  EXPECT_EQ(prefs().typeOf("ChaveKey"), PrefType::Float);
  // 0.9999999f is a float of its own just below 1, so a comparison with a tolerance would fail
  // here. 0.5, 2 and -1 rule out a test for anything but zero.
  for (const float marker : {0.5f, 2.0f, 0.9999999f, -1.0f}) {
    DataGame::ChaveKeyFloat = marker;
    frames(1);
    EXPECT_TRUE(button->activeSelf()) << marker << ": only exactly 1.0 counts as used";
    EXPECT_FALSE(DataGame::ChaveKey) << marker;
  }
  DataGame::ChaveKeyFloat = 1.0f;
  frames(1);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(prefs().getFloat("ChaveKey"), 1.0f);
}

}  // namespace
}  // namespace boleia::test
