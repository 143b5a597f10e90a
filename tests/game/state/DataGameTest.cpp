#include <gtest/gtest.h>

#include "game/GameFixture.hpp"
#include "state/DataGame.hpp"
#include "state/Dinheiro.hpp"

namespace boleia::test {
namespace {

// These 26 float keys and the two integer keys in the first test make up the 28 expected entries;
// a new key must be added here and to that count.
const char* const kFloatKeys[] = {
    "ChaveKey",     "Suspension", "Dinheiro",  "Carro1",    "Carro2",      "Carro3",    "Carro4",
    "Carro5",       "Carro6",     "Carro7",    "Carro8",    "Carro9",      "Carro10",   "Carro11",
    "Carro12",      "Carro13",    "Carro14",   "Carro15",   "SuspFixa",    "SuspMedia", "SuspBaixa",
    "SuspOriginal", "UsarFixa",   "UsarMedia", "UsarBaixa", "UsarOriginal"};

class DataGameTest : public GameFixture {
 protected:
  // The first scene with its "DATA" object.
  void addFirstScene(std::function<void(Engine&, Scene&)> extra = {}) {
    // The factory runs at load time, after addFirstScene has returned, and again on each later
    // load, so `extra` is captured by value.
    scenes->add("Inicio", [this, extra](Engine& e, Scene& s) {
      GameObject& data = e.createObject("DATA", nullptr, &s);
      data.setTag("DATA");
      add<DataGame>(data);
      if (extra) extra(e, s);
    });
  }
};

TEST_F(DataGameTest, FirstLaunchCreatesThe28KeysAllZero) {
  addFirstScene();
  ASSERT_TRUE(engine->loadSceneNow("Inicio"));
  EXPECT_EQ(prefs().size(), 0u) << "nothing is written before the first frame";
  frames(1);
  EXPECT_EQ(prefs().size(), 28u);
  for (const char* key : kFloatKeys) {
    EXPECT_EQ(prefs().typeOf(key), PrefType::Float) << key;
    // Reading with a default of -1 makes a missing key fail instead of looking like a stored zero.
    EXPECT_EQ(prefs().getFloat(key, -1), 0.f) << key;
  }
  for (const char* key : {"roda7", "SomObject"}) {
    EXPECT_EQ(prefs().typeOf(key), PrefType::Int) << key;
    EXPECT_EQ(prefs().getInt(key, -1), 0) << key;
  }
  EXPECT_EQ(DataGame::Result, 0.f);
  EXPECT_NE(engine->survivorScene().find("DATA"), nullptr) << "the data object survives scene loads";
}

// Starts from a store with seven of the 28 keys, so one launch shows both loading and the creation
// of the other 21. The explicit int32_t values make those entries integers, the type these two
// keys have.
class DataGameReload : public DataGameTest {
  std::vector<PrefEntry> initialStore() override {
    return {{"Dinheiro", -250.5f}, {"Suspension", 3.5f},       {"Carro3", 1.0f},
            {"Carro4", 0.5f},      {"roda7", std::int32_t{4}}, {"SomObject", std::int32_t{-2}},
            {"ChaveKey", 1.0f}};
  }
};

TEST_F(DataGameReload, StoredValuesAreLoadedUnchanged) {
  addFirstScene();
  ASSERT_TRUE(engine->loadSceneNow("Inicio"));
  frames(1);
  EXPECT_EQ(DataGame::Result, -250.5f);
  // The single Suspension key feeds both the rear and the front value.
  EXPECT_EQ(DataGame::SuspensionRear, 3.5f);
  EXPECT_EQ(DataGame::SuspensionFront, 3.5f);
  EXPECT_EQ(DataGame::Carro3Float, 1.0f);
  EXPECT_EQ(DataGame::Carro4Float, 0.5f);
  EXPECT_EQ(DataGame::RodasIndex, 4);
  EXPECT_EQ(DataGame::IndexCaixas, -2);
  EXPECT_EQ(DataGame::ChaveKeyFloat, 1.0f);
  EXPECT_EQ(prefs().size(), 28u) << "the missing keys are created beside the stored ones";
  EXPECT_EQ(prefs().getFloat("Dinheiro"), -250.5f);
}

// Returning to the first scene brings a second "DATA" object. The newcomer is
// the one removed, before its first frame, so a change made around the wallet
// in a scene without a money display is kept, and saved by the next frame.
TEST_F(DataGameReload, ReturningToTheFirstSceneKeepsChangesNotYetSaved) {
  addFirstScene();
  scenes->add("Oficina", [](Engine& e, Scene& s) { e.createObject("bancada", nullptr, &s); });
  ASSERT_TRUE(engine->loadSceneNow("Inicio"));
  frames(1);
  ASSERT_TRUE(engine->loadSceneNow("Oficina"));
  frames(1);
  DataGame::Result -= 1000;  // a purchase where no money display runs
  DataGame::Carro5Float = 1.0f;
  ASSERT_TRUE(engine->loadSceneNow("Inicio"));
  auto data = engine->findObjectsWithTag("DATA");
  EXPECT_EQ(data.size(), 1u) << "the duplicate is gone by the end of the load";
  frames(2);
  EXPECT_EQ(DataGame::Result, -1250.5f);
  EXPECT_EQ(DataGame::Carro5Float, 1.0f);
  EXPECT_EQ(prefs().getFloat("Dinheiro"), -1250.5f) << "saved without a money display";
  EXPECT_EQ(prefs().getFloat("Carro5"), 1.0f);
}

// Money or ownership changed where no component writes them back reach the
// store when the game quits or goes to the background.
TEST_F(DataGameTest, QuitAndBackgroundWriteTheLiveStateBeforeTheStoreSaves) {
  addFirstScene();
  ASSERT_TRUE(engine->loadSceneNow("Inicio"));
  frames(1);
  DataGame::Result = 777;
  DataGame::Carro2Float = 1.0f;
  // No frame runs between the changes and this call, so the write can come only from going to the
  // background.
  engine->setBackground(true);
  EXPECT_EQ(backend->stored().at("Dinheiro"), PrefValue(777.f));
  EXPECT_EQ(backend->stored().at("Carro2"), PrefValue(1.f));
  // Changed again so that the checks after shutdown cannot pass on what the background write left
  // behind.
  DataGame::Result = 778;
  DataGame::ChaveKeyFloat = 1.0f;
  engine->shutdown();
  EXPECT_EQ(backend->stored().at("Dinheiro"), PrefValue(778.f));
  EXPECT_EQ(backend->stored().at("ChaveKey"), PrefValue(1.f));
  // Going to the background must not count as a quit, so the total stays at one.
  EXPECT_EQ(backend->quitCalls(), 1);
}

}  // namespace
}  // namespace boleia::test
