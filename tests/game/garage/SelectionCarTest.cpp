/*
 * Drives a garage scene built in code and checks truck selection, price text, purchases and the
 * video unlock. The factory registered in SetUp refills the Garage pointers on each load, and the
 * tests invoke operations by name and then run a frame so the component can bring the objects in
 * line with the state. Balance, ownership and the selected index are static in DataGame and
 * outlive a scene, so tests set them before openGarage and the purchase test resets them for each
 * case.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "ads/AdmobAds.hpp"
#include "game/GameFixture.hpp"
#include "garage/SelectionCar.hpp"
#include "platform/ui/Label.hpp"
#include "state/DataGame.hpp"

namespace boleia::test {
namespace {

// The last price has a fraction: as a float it is 1234567.75, and seven significant digits round
// that to the 1234568 of its label.
constexpr std::array<float, 5> kPrices = {0.f, 15000.f, 30000.f, 45000.f, 1234567.8f};
const std::array<std::string, 5> kPriceLabels = {"R$: 0", "R$: 15000", "R$: 30000", "R$: 45000",
                                                 "R$: 1234568"};

// The garage as the designer lays it out: five trucks, and per truck a buy
// button, an insufficient-money panel and a button panel that holds the
// truck's start button; the arrows and the price label.
class GarageTest : public GameFixture {
 protected:
  // Non-owning pointers into the most recently loaded garage; they are refilled by the next load,
  // so a test must not keep copies across openGarage calls.
  struct Garage {
    SelectionCar* sel = nullptr;
    AdmobAds* ads = nullptr;
    GameObject* prev = nullptr;
    GameObject* next = nullptr;
    std::array<GameObject*, 5> trucks{}, buy{}, poor{}, panels{}, start{};
    RichTextLabel* price = nullptr;
  };

  void SetUp() override {
    GameFixture::SetUp();
    // The ad id is in the settings before the factory can create an AdmobAds.
    engine->settings().set("ads.rewardedId", "video-garagem");
    scenes->add("Garagem", [this](Engine& e, Scene& s) {
      // The factory runs on every load, so old pointers are cleared first; otherwise ads would
      // still point into the previous scene when no ads object is made.
      g = {};
      GameObject& root = e.createObject("Garagem", nullptr, &s);
      SelectionCar& sel = add<SelectionCar>(root);
      g.sel = &sel;
      g.prev = &object("Anterior", &root);
      g.next = &object("Proximo", &root);
      g.price = &add<RichTextLabel>(object("Preco", &root));
      for (std::size_t k = 0; k < 5; ++k) {
        const std::string n = std::to_string(k + 1);
        g.trucks[k] = &object("Caminhao" + n, &root);
        g.buy[k] = &object("Comprar" + n, &root);
        g.poor[k] = &object("SemDinheiro" + n, &root);
        g.poor[k]->setActive(false);
        g.panels[k] = &object("Botoes" + n, &root);
        g.panels[k]->setActive(false);
        // Being a child of the panel, a start button can be active itself and still be hidden. The
        // tests therefore read activeSelf for its own flag and activeInHierarchy for what the
        // player sees.
        g.start[k] = &object("Comecar" + n, g.panels[k]);
        g.start[k]->setActive(false);
        sel.Veiculos.push_back(g.trucks[k]);
        sel.BotoesComprar.push_back(g.buy[k]);
        sel.DinheiroInsuficiente.push_back(g.poor[k]);
        sel.PainelBotoes.push_back(g.panels[k]);
        sel.BotaoComeçar.push_back(g.start[k]);
        sel.ValorCarros.push_back(kPrices[k]);
      }
      sel.BotaoAnterior = g.prev;
      sel.BotaoProximo = g.next;
      // This is the last index, not the number of trucks: five trucks give 4.
      sel.QuantidadeVeiculos = 4;
      sel.ValorVeiculos = g.price;
      // Read at load time, so a test that wants ads must set withAds before it calls openGarage.
      if (withAds) g.ads = &add<AdmobAds>(object("Ads", nullptr, &s));
    });
  }

  // The frame after the load lets the garage show the selected truck. A failed load ends only this
  // helper, not the test that called it.
  void openGarage() {
    ASSERT_TRUE(engine->loadSceneNow("Garagem"));
    frames(1);
  }

  // Holds only while the truck on view is not owned, since an owned truck hides its buy button.
  // The index must be 0 to 4, as it also picks the price label.
  void expectShowing(int i) {
    SCOPED_TRACE("truck index " + std::to_string(i));
    EXPECT_EQ(DataGame::SelectionIndexCar, i);
    for (std::size_t k = 0; k < 5; ++k) {
      const bool shown = static_cast<int>(k) == i;
      EXPECT_EQ(g.trucks[k]->activeSelf(), shown) << k;
      EXPECT_EQ(g.panels[k]->activeSelf(), shown) << k;
      EXPECT_EQ(g.buy[k]->activeSelf(), shown) << k;
    }
    EXPECT_EQ(g.prev->activeSelf(), i != 0);
    EXPECT_EQ(g.next->activeSelf(), i != 4);
    EXPECT_EQ(g.price->text(), kPriceLabels[static_cast<std::size_t>(i)]);
  }

  bool withAds = false;
  Garage g;
};

TEST_F(GarageTest, BrowsingShowsOneTruckWithItsPriceAndTheArrowsStopAtBothEnds) {
  openGarage();
  expectShowing(0);
  for (int i = 1; i <= 4; ++i) {
    call(*g.sel, "Proximo");
    frames(1);
    expectShowing(i);
  }
  // Starts at 3 because the first loop ended on index 4, and finishes at 0, where the previous
  // arrow must be hidden.
  for (int i = 3; i >= 0; --i) {
    call(*g.sel, "Anterior");
    frames(1);
    expectShowing(i);
  }
  // The truck on view is process state: the garage opens on it again.
  call(*g.sel, "Proximo");
  // Two steps from index 0 give index 2, which the reloaded scene must then show.
  call(*g.sel, "Proximo");
  openGarage();
  expectShowing(2);
}

// The price label uses the general number form of the player's culture.
TEST_F(GarageTest, PriceLabelUsesTheGeneralNumberForm) {
  openGarage();
  // The cases cover the decimal comma, the minus sign and the limit of seven significant digits:
  // 9999999 still fits and stays plain, while 12345678 has eight digits and turns to exponent
  // form.
  const struct {
    float price;
    const char* label;
  } cases[] = {
      {1500.5f, "R$: 1500,5"},          {0.25f, "R$: 0,25"},  {9999999.f, "R$: 9999999"},
      {12345678.f, "R$: 1,234568E+07"}, {-750.f, "R$: -750"}, {1234567.8f, "R$: 1234568"},
  };
  for (const auto& c : cases) {
    // Index 0 is on view, so changing its price on the live component must reach the label on the
    // next frame.
    g.sel->ValorCarros[0] = c.price;
    frames(1);
    EXPECT_EQ(g.price->text(), c.label) << c.price;
  }
}

TEST_F(GarageTest, BuyingComparesTheBalanceWithThePriceAsFloats) {
  // Each truck on the boundary gets a balance that just suffices or just fails. Near 15000 and
  // 45000 a float can hold a difference of 0.01, but near 1234567.75 neighbouring floats are 0.125
  // apart and 0.01 would round away, so truck 5 uses nextafter to get 1234567.625.
  const struct {
    int truck;
    float balance;
    bool buys;
  } cases[] = {
      {1, 0.f, true},  // a free truck with an empty balance
      {1, -1.f, false},
      {2, 15000.f, true},
      {2, 15000.f - 0.01f, false},
      {4, 1000000.f, true},
      {4, 45000.f - 0.01f, false},
      {5, 1234567.8f, true},
      {5, std::nextafter(1234567.8f, 0.f), false},
  };
  // Slot 0 is a filler so that both tables can be indexed by the truck number, 1 to 5.
  const char* const ops[] = {
      "", "ComprarVeiculo1", "ComprarVeiculo2", "ComprarVeiculo3", "ComprarVeiculo4", "ComprarVeiculo5"};
  const char* const keys[] = {"", "Carro1", "Carro2", "Carro3", "Carro4", "Carro5"};
  for (const auto& c : cases) {
    SCOPED_TRACE("truck " + std::to_string(c.truck) + " with " + std::to_string(c.balance));
    // Ownership bought in an earlier case would otherwise carry over; the reset must come before
    // the balance and the index are set.
    DataGame::resetSharedState();
    DataGame::Result = c.balance;
    DataGame::SelectionIndexCar = c.truck - 1;
    openGarage();
    const auto k = static_cast<std::size_t>(c.truck - 1);

    call(*g.sel, ops[c.truck]);
    // Read before any frame runs: the operation itself changes the balance, the ownership and the
    // insufficient-money panel. The buttons and the store are checked after the frame.
    if (c.buys) {
      EXPECT_EQ(DataGame::Result, c.balance - kPrices[k]);
      EXPECT_EQ(DataGame::carroFloat(c.truck), 1.0f);
      EXPECT_FALSE(g.poor[k]->activeSelf());
    } else {
      EXPECT_EQ(DataGame::Result, c.balance) << "a refused purchase keeps the balance";
      EXPECT_EQ(DataGame::carroFloat(c.truck), 0.f);
      EXPECT_TRUE(g.poor[k]->activeSelf());
    }

    frames(1);
    EXPECT_EQ(g.start[k]->activeInHierarchy(), c.buys);
    EXPECT_EQ(g.buy[k]->activeSelf(), !c.buys);
    EXPECT_EQ(g.poor[k]->activeSelf(), !c.buys) << "the panel stays until the scene closes it";
    // The default of -1 tells a key that was never written from one saved as 0.
    EXPECT_EQ(prefs().getFloat(keys[c.truck], -1), c.buys ? 1.f : 0.f);
    for (int other = 1; other <= 5; ++other) {
      if (other == c.truck) continue;
      EXPECT_EQ(prefs().getFloat(keys[other], -1), 0.f) << other;
    }
  }
}

// Only exactly 1.0 means owned (not 2.0, 0.5 or a hair under 1); a start
// button shows only while its truck's panel does, and the price label is
// kept for an owned truck.
TEST_F(GarageTest, OwnedTrucksShowTheirStartButtonInsteadOfBuy) {
  // Set before the load, so the garage meets these values on its first frame.
  DataGame::Carro2Float = 1.0f;
  DataGame::Carro3Float = 2.0f;
  DataGame::Carro4Float = 0.5f;
  // Still a distinct float just below 1, so a comparison with a tolerance would wrongly pass it as
  // owned.
  DataGame::Carro5Float = 0.9999999f;
  openGarage();
  EXPECT_TRUE(g.start[1]->activeSelf());
  EXPECT_FALSE(g.start[1]->activeInHierarchy()) << "truck 2's panel is hidden while truck 1 is shown";
  EXPECT_FALSE(g.buy[1]->activeSelf());
  EXPECT_TRUE(g.buy[0]->activeSelf());

  call(*g.sel, "Proximo");
  frames(1);
  EXPECT_TRUE(g.start[1]->activeInHierarchy());
  EXPECT_FALSE(g.buy[1]->activeSelf());
  EXPECT_EQ(g.price->text(), "R$: 15000");

  const struct {
    std::size_t index;
    const char* value;
  } notOwned[] = {{2, "2.0"}, {3, "0.5"}, {4, "0.9999999"}};
  // Each pass moves one truck forward from index 1, so the entries must stay in order and without
  // gaps from index 2.
  for (const auto& c : notOwned) {
    call(*g.sel, "Proximo");
    frames(1);
    ASSERT_EQ(DataGame::SelectionIndexCar, static_cast<std::int32_t>(c.index));
    EXPECT_TRUE(g.buy[c.index]->activeInHierarchy()) << c.value << " is not owned";
    EXPECT_FALSE(g.start[c.index]->activeSelf()) << c.value;
    EXPECT_FALSE(DataGame::carroOwned(static_cast<int>(c.index) + 1)) << c.value;
  }
  // The store holds the values as they were set; none is rounded to 0 or 1.
  EXPECT_EQ(prefs().getFloat("Carro3"), 2.0f);
  EXPECT_EQ(prefs().getFloat("Carro4"), 0.5f);
  EXPECT_EQ(prefs().getFloat("Carro5"), 0.9999999f);
  EXPECT_EQ(prefs().getFloat("Carro2"), 1.0f);
}

TEST_F(GarageTest, TruckThreeVideoUnlockShowsItsStartButtonWithoutTakingMoney) {
  withAds = true;
  DataGame::Result = 500;
  openGarage();
  ASSERT_NE(g.ads, nullptr);
  ASSERT_TRUE(adsService->rewardedVideo().isLoaded());

  // Truck 1 is on view here, so the unlock has to work for a truck whose panel is hidden.
  // Ownership changes at once, and the buttons follow on the next frame.
  call(*g.ads, "ShowVideoRewardedUnlockCar");
  EXPECT_EQ(DataGame::Carro3Float, 1.0f);
  EXPECT_FALSE(g.start[2]->activeSelf()) << "the garage shows it on its next frame";
  frames(1);
  EXPECT_TRUE(g.start[2]->activeSelf());
  EXPECT_FALSE(g.buy[2]->activeSelf());
  EXPECT_EQ(DataGame::Result, 500.f);
  EXPECT_EQ(prefs().getFloat("Carro3"), 1.0f);
  // Closing the ad comes after the ownership checks, so the unlock does not wait for it.
  EXPECT_TRUE(adsService->close());

  // Writing the index directly, without an arrow, is enough: the garage reads it each frame.
  DataGame::SelectionIndexCar = 2;
  frames(1);
  EXPECT_TRUE(g.start[2]->activeInHierarchy());
  EXPECT_FALSE(g.buy[2]->activeSelf());
  EXPECT_EQ(g.price->text(), "R$: 30000");
  EXPECT_EQ(DataGame::Result, 500.f);
}

}  // namespace
}  // namespace boleia::test
