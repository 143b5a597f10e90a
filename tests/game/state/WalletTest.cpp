#include "state/Wallet.hpp"

#include <gtest/gtest.h>

#include "game/GameFixture.hpp"

namespace boleia::test {
namespace {

class WalletTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine->createScene("Garagem", 1);
    wallet = &Wallet::of(*engine);
    wallet->changed().add([this] { ++told; });
  }
  Wallet* wallet = nullptr;
  int told = 0;
};

TEST_F(WalletTest, PayTakesOnlyWhatTheBalanceCoversAndTheLogSaysWhy) {
  struct Case {
    float balance, price;
    bool pays;
  };
  const Case cases[] = {
      {100, 100, true}, {100, 99.99f, true}, {99.99f, 100, false}, {-5, 0, false}, {0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.balance) + " for " + std::to_string(c.price));
    DataGame::Result = c.balance;
    engine->log().clearCapture();
    EXPECT_EQ(wallet->pay(c.price, "truck 2"), c.pays);
    EXPECT_EQ(DataGame::Result, c.pays ? c.balance - c.price : c.balance);
    EXPECT_TRUE(engine->log().contains(c.pays ? "money: -" : "money: refused")) << "with its reason";
    EXPECT_TRUE(engine->log().contains("truck 2"));
  }
}

TEST_F(WalletTest, ChargesGoBelowZeroAndEveryMoveIsAnInfoLine) {
  wallet->charge(100, "toll (PEDAGIO100)");
  wallet->credit(9800, "trip payment (VIAGEM9800)");
  wallet->setBalance(500, "creator code");
  wallet->setBalance(500, "creator code");  // pinned again: no move, no line
  EXPECT_EQ(DataGame::Result, 500.f);
  const std::vector<LogLine> lines = engine->log().captured();
  std::vector<std::string> money;
  for (const LogLine& l : lines)
    if (l.level == LogLevel::Info && l.text.starts_with("money:")) money.push_back(l.text);
  EXPECT_EQ(money, (std::vector<std::string>{"money: -100.00 toll (PEDAGIO100), balance -100.00",
                                             "money: +9800.00 trip payment (VIAGEM9800), balance 9700.00",
                                             "money: set to 500.00 by creator code"}));
}

// A truck is owned at exactly 1.0; buying checks ownership before money, so
// a second purchase of the same truck takes nothing.
TEST_F(WalletTest, ATruckIsBoughtOnce) {
  DataGame::Carro4Float = 0.9999999f;
  EXPECT_FALSE(wallet->owns(4));
  DataGame::Result = 30000;
  EXPECT_EQ(wallet->buyTruck(2, 15000, "truck 2"), Wallet::Purchase::Bought);
  EXPECT_EQ(wallet->buyTruck(2, 15000, "truck 2"), Wallet::Purchase::AlreadyOwned);
  EXPECT_EQ(DataGame::Result, 15000.f);
  EXPECT_EQ(wallet->buyTruck(5, 15001, "truck 5"), Wallet::Purchase::Refused);
  EXPECT_FALSE(wallet->owns(5));
  EXPECT_TRUE(wallet->grant(3, "rewarded video"));
  EXPECT_FALSE(wallet->grant(3, "rewarded video"));
  EXPECT_TRUE(wallet->owns(3));
  EXPECT_EQ(prefs().getFloat("Carro2"), 1.f);
  EXPECT_EQ(prefs().getFloat("Carro3"), 1.f);
}

// The keys are written when a value moves, through the wallet at once or,
// for a write around it (a QA `set`), at the next frame; the displays are
// told each time and only then.
TEST_F(WalletTest, ValuesAreSavedAndToldOnlyWhenTheyMove) {
  frames(3);
  EXPECT_EQ(told, 0);
  EXPECT_EQ(prefs().getFloat("Dinheiro", -1), 0.f) << "a missing key starts as the value in play";
  wallet->credit(50, "bonus");
  EXPECT_EQ(prefs().getFloat("Dinheiro"), 50.f);
  EXPECT_EQ(told, 1);
  DataGame::Result = 70;
  DataGame::ChaveKeyFloat = 1;
  EXPECT_EQ(prefs().getFloat("Dinheiro"), 50.f);
  frames(1);
  EXPECT_EQ(prefs().getFloat("Dinheiro"), 70.f);
  EXPECT_EQ(prefs().getFloat("ChaveKey"), 1.f);
  EXPECT_EQ(told, 2) << "one change of two values, told once";
  frames(5);
  EXPECT_EQ(told, 2);
  prefs().setFloat("Dinheiro", 1);  // another writer: the wallet does not fight it every frame
  frames(2);
  EXPECT_EQ(prefs().getFloat("Dinheiro"), 1.f);
}

}  // namespace
}  // namespace boleia::test
