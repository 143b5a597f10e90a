// The accessory shop through its buttons and across restarts (a restart is
// a new set-up on what the store holds).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameFixture.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "state/DataGame.hpp"
#include "workshop/AcessoriosOficina.hpp"

namespace boleia::test {
namespace {

// The objects of one shop entry, owned by the scene. Every load builds new ones, so a pointer
// copied out before reopen() must not be used after it.
struct Entry {
  GameObject* accessory = nullptr;
  Button* preview = nullptr;
  Button* buy = nullptr;
  Button* back = nullptr;
  Button* activate = nullptr;
  TextLabel* error = nullptr;
  TextLabel* price = nullptr;
};

// What the scene builder needs for one entry. An empty key leaves the record's own default key in
// place.
struct EntrySpec {
  std::string key;
  std::int32_t price;
  bool accessoryActive = false;  // as the scene leaves it
};

// Registers a builder for the workshop scene and reloads it to act as a restart. The specs stay in
// the fixture, so each load lays out the same entries, while the stored preferences and the static
// balance carry over from one load to the next.
class ShopTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    scenes->add("Oficina", [this](Engine& e, Scene& s) {
      // The builder runs on every load; without this the list would keep entries of the previous
      // scene in front of the new ones.
      entries.clear();
      GameObject& truck = e.createObject("Caminhao", nullptr, &s);
      GameObject& canvas = e.createObject("Canvas", nullptr, &s);
      shop = &add<AcessoriosOficina>(e.createObject("Loja", nullptr, &s));
      for (std::size_t i = 0; i < specs.size(); ++i) {
        const std::string n = std::to_string(i);
        Entry en;
        en.accessory = &object("Acessorio" + n, &truck);
        // The accessory gets its scene state before the shop's first frame, so that set-up finds
        // it as a saved scene would have it.
        en.accessory->setActive(specs[i].accessoryActive);
        GameObject& panel = object("Painel" + n, &canvas);
        const auto button = [&](const char* name) { return &add<Button>(object(name, &panel)); };
        en.preview = button("Ver");
        en.buy = button("Comprar");
        en.back = button("Voltar");
        en.activate = button("Ativar");
        en.error = &add<TextLabel>(object("Erro", &panel));
        en.price = &add<TextLabel>(object("Preco", &panel));
        AcessoriosOficina::Oficina o;
        o.nomeAcessório = "acessorio " + n;
        o.Acessorio = en.accessory;
        o.VisualizarBotão = en.preview;
        o.ComprarBotão = en.buy;
        o.VoltarBotão = en.back;
        o.AtivarBotão = en.activate;
        if (!specs[i].key.empty()) o.playerPrefKey = specs[i].key;
        o.cobrancaPorObjetoAtivo = specs[i].price;
        o.textDinheiroInsuficiente = en.error;
        o.valorAcessorio = en.price;
        // The shop holds its own copy of the record, so flags such as isCharged have to be read
        // from shop->Oficinas, not from o.
        shop->Oficinas.push_back(o);
        entries.push_back(en);
      }
    });
  }

  void open(std::vector<EntrySpec> s) {
    specs = std::move(s);
    reopen();
  }
  void reopen() {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(engine->loadSceneNow("Oficina"));
    // The shop's set-up runs in this frame; the entries are not ready to check before it.
    frames(1);
  }

  // Buy and preview, activate, and the three stored values of `key`.
  void expectState(std::size_t i, bool shown, bool canBuy, bool canActivate, std::vector<int> stored) {
    SCOPED_TRACE("entry " + std::to_string(i));
    const Entry& en = entries.at(i);
    // The key is read from the record, so entries on the default key are checked under the name
    // they really use.
    const std::string& key = shop->Oficinas.at(i).playerPrefKey;
    EXPECT_EQ(en.accessory->activeSelf(), shown);
    // Buy and preview share one expectation because both are open until the purchase and closed
    // after it.
    EXPECT_EQ(en.buy->interactable, canBuy);
    EXPECT_EQ(en.preview->interactable, canBuy);
    EXPECT_EQ(en.activate->interactable, canActivate);
    // The three values are compared as one list, so a failure prints them together. A value that
    // was never stored reads as 0.
    EXPECT_EQ((std::vector<int>{prefs().getInt(key + "_disabled"), prefs().getInt(key + "_activated"),
                                prefs().getInt(key + "_ativar")}),
              stored);
  }

  AcessoriosOficina* shop = nullptr;
  std::vector<EntrySpec> specs;
  std::vector<Entry> entries;
};

// Pins the registered names and their order, accents included, so renaming or moving a field shows
// up here.
TEST_F(ShopTest, TheRecordListsItsFieldsInOrderWithTheirDefaults) {
  const ComponentType* type = TypeRegistry::instance().find("AcessoriosOficina");
  ASSERT_NE(type, nullptr);
  ASSERT_EQ(type->fields.size(), 2u);
  EXPECT_EQ(type->fields[0].name, "Oficinas");
  EXPECT_EQ(type->fields[1].name, "dataGame");
  std::vector<std::string> names;
  for (const auto& f : RecordBuilder<AcessoriosOficina::Oficina>::of().fields()) names.push_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{"nomeAcessório", "Acessorio", "VisualizarBotão", "ComprarBotão",
                                             "VoltarBotão", "AtivarBotão", "playerPrefKey",
                                             "cobrancaPorObjetoAtivo", "isCharged", "isPreviewing",
                                             "textDinheiroInsuficiente", "valorAcessorio"}));
  const AcessoriosOficina::Oficina fresh;
  EXPECT_EQ(fresh.playerPrefKey, "AcessorioName");
  EXPECT_EQ(fresh.cobrancaPorObjetoAtivo, 100);
  EXPECT_FALSE(fresh.isCharged);
  EXPECT_FALSE(fresh.isPreviewing);
}

// Every state of an entry, and what a restart restores of it.
TEST_F(ShopTest, AnAccessoryIsBoughtOnceThenSwitchedFreelyAcrossRestarts) {
  // The balance is static and outlives scene loads, so each test sets it before opening the shop.
  // Here it equals the first price exactly.
  DataGame::Result = 250;
  open({{"farol", 250}, {"buzina", 1234567}});
  EXPECT_EQ(entries[0].price->text(), "Preço: R$ 250");
  EXPECT_EQ(entries[1].price->text(), "Preço: R$ 1234567");
  expectState(0, false, true, false, {0, 0, 0});  // not bought

  ASSERT_TRUE(entries[0].preview->click());
  expectState(0, true, true, false, {0, 0, 0});  // previewing
  // Back hides the accessory only because it is a preview; the same click after the purchase
  // leaves it shown.
  ASSERT_TRUE(entries[0].back->click());
  expectState(0, false, true, false, {0, 0, 0});
  ASSERT_TRUE(entries[0].preview->click());
  ASSERT_TRUE(entries[0].preview->click());
  expectState(0, false, true, false, {0, 0, 0});  // preview again hides it
  ASSERT_TRUE(entries[0].preview->click());

  // Buying during a preview keeps it shown and ends the preview.
  ASSERT_TRUE(entries[0].buy->click());
  // 250 - 250 = 0: the price is taken once, and the bare key is stored as 1 beside the three
  // suffixed ones.
  EXPECT_EQ(DataGame::Result, 0.f);
  EXPECT_EQ(prefs().getInt("farol"), 1);
  expectState(0, true, false, true, {1, 1, 0});  // bought and on
  ASSERT_TRUE(entries[0].back->click());
  EXPECT_TRUE(entries[0].accessory->activeSelf()) << "back never hides a bought accessory";

  reopen();
  expectState(0, true, false, true, {1, 1, 0});
  EXPECT_TRUE(shop->Oficinas[0].isCharged);
  ASSERT_TRUE(entries[0].activate->click());
  // Switching off clears _activated and sets _ativar to 1. Switching on again below gives {1, 1,
  // 1}, so _ativar does not tell whether the accessory is on; _activated does.
  expectState(0, false, false, true, {1, 0, 1});  // bought and off

  reopen();
  expectState(0, false, false, true, {1, 0, 1});
  // isCharged comes back true only for an accessory stored as on, so it cannot serve as proof of
  // purchase.
  EXPECT_FALSE(shop->Oficinas[0].isCharged);
  // Not counted as paid in this run, but bought: buying again takes nothing.
  DataGame::Result = 500;
  // Called directly because the buy button is no longer interactable. With 500 in hand a second
  // charge of 250 would show.
  shop->BuyAccessory(shop->Oficinas[0]);
  EXPECT_EQ(DataGame::Result, 500.f);
  expectState(0, false, false, true, {1, 0, 1});
  DataGame::Result = 0;
  // With a balance of 0 the switch still works, so no price is checked here.
  ASSERT_TRUE(entries[0].activate->click());
  expectState(0, true, false, true, {1, 1, 1});
  EXPECT_EQ(DataGame::Result, 0.f) << "switching is free";
  // Nothing done to the first entry may reach the second, which has its own key.
  expectState(1, false, true, false, {0, 0, 0});
}

TEST_F(ShopTest, AShortBalanceShowsTheMessageForThreeSecondsAndChangesNothing) {
  DataGame::Result = 99;
  open({{"visor", 100}});
  ASSERT_TRUE(entries[0].preview->click());
  ASSERT_TRUE(entries[0].buy->click());
  EXPECT_EQ(entries[0].error->text(), "Dinheiro insuficiente!");
  expectState(0, true, true, false, {0, 0, 0});
  EXPECT_TRUE(shop->Oficinas[0].isPreviewing);
  EXPECT_EQ(DataGame::Result, 99.f);
  // The two waits add up to 3.1 s and check the message on each side of the 3 s mark.
  seconds(2.9);
  EXPECT_EQ(entries[0].error->text(), "Dinheiro insuficiente!");
  seconds(0.2);
  EXPECT_EQ(entries[0].error->text(), "");

  // Exactly the price buys; a second purchase does nothing and says nothing.
  DataGame::Result = 100;
  ASSERT_TRUE(entries[0].buy->click());
  EXPECT_EQ(DataGame::Result, 0.f);
  // The balance is now 0 against a price of 100, yet no message appears: an accessory already
  // bought must be recognised before the balance is compared.
  shop->BuyAccessory(shop->Oficinas[0]);
  EXPECT_EQ(DataGame::Result, 0.f);
  EXPECT_EQ(entries[0].error->text(), "");
}

// Purchases are stored by key alone, so two entries without their own key count as one. Buying the
// first for 100 also unlocks the second, priced 300, after a reload, and the balance stays at 1000
// - 100 = 900. The third entry has its own key and remains unbought.
TEST_F(ShopTest, EntriesOnTheDefaultKeyShareOnePurchase) {
  DataGame::Result = 1000;
  open({{"", 100}, {"", 300}, {"saia", 100}});
  ASSERT_TRUE(entries[0].buy->click());
  EXPECT_EQ(prefs().getInt("AcessorioName_activated"), 1);
  reopen();
  expectState(1, true, false, true, {1, 1, 0});
  EXPECT_TRUE(shop->Oficinas[1].isCharged);
  expectState(2, false, true, false, {0, 0, 0});
  EXPECT_EQ(DataGame::Result, 900.f);
}

// Set-up never hides an accessory that the store does not know as switched on.
TEST_F(ShopTest, SetUpLeavesAnUnknownAccessoryAsTheSceneHasIt) {
  // The accessory starts visible with nothing stored. Set-up leaves it visible and for sale,
  // without counting it as a preview.
  open({{"bullbar", 100, true}});
  expectState(0, true, true, false, {0, 0, 0});
  EXPECT_FALSE(shop->Oficinas[0].isPreviewing);
}

}  // namespace
}  // namespace boleia::test
