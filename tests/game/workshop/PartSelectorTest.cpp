// The part selectors, tested on their shared mechanism: the member table
// (names, prices, prefixes, default keys) for all thirteen, then stepping,
// showing, buying, clearing and going back on representative members.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/GameFixture.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "state/DataGame.hpp"
#include "workshop/PartSelectors.hpp"

namespace boleia::test {
namespace {

// One selector as the workshop scene lays it out: its alternatives (per
// group), its panel with the arrows, buy, back and the two labels, and the
// main button panel.
struct Rig {
  // Held by the base class, so the same test steps work on whichever member the registry created.
  PartSelector* sel = nullptr;
  // Indexed by group, then by alternative. The first group sets how many alternatives the tests
  // count.
  std::vector<std::vector<GameObject*>> groups;
  Button* left = nullptr;
  Button* right = nullptr;
  Button* buy = nullptr;
  Button* back = nullptr;
  TextLabel* error = nullptr;
  TextLabel* number = nullptr;
  GameObject* panel = nullptr;
  // Shared: the builder hands the same object to each rig of a scene.
  GameObject* main = nullptr;

  // at() throws on a bad index, so a wrong number in a test does not read past the lists.
  GameObject& alt(std::size_t group, std::size_t i) const { return *groups.at(group).at(i); }
};

// Tests fill this by position: {"TrocarRodasTras", 3, 2} means three alternatives and two extra
// elements in each group after the first.
struct RigSpec {
  std::string type;
  int count = 3;                   // alternatives (group 1's length)
  int extra = 0;                   // further elements in the other groups
  std::optional<std::string> key;  // left at the default when not set
};

// The scene builder turns each spec into one rig, in the same order, so rigs[i] belongs to
// specs[i]. Each load builds new objects while the preferences live on, which is how the tests
// imitate a restart.
class SelectorTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    scenes->add("Oficina", [this](Engine& e, Scene& s) {
      // Drops the rigs of the previous load, whose pointers belong to the old scene.
      rigs.clear();
      GameObject& main = e.createObject("CanvasBotoes", nullptr, &s);
      // Starts switched off so that a purchase switching it on can be seen.
      main.setActive(false);
      for (std::size_t r = 0; r < specs.size(); ++r) rigs.push_back(build(e, s, main, specs[r], r));
    });
  }

  // Creates the selector first, because its type decides how many groups are needed, then the
  // alternatives and controls, and wires both into it. This happens while the scene is being
  // built, before the frame that open() runs.
  Rig build(Engine& e, Scene& s, GameObject& main, const RigSpec& spec, std::size_t r) {
    const std::string tag = std::to_string(r);
    Rig rig;
    GameObject& holder = e.createObject("Seletor" + tag, nullptr, &s);
    // spec.type must be a registered name of a type derived from PartSelector: the lookup result
    // is dereferenced and cast directly.
    rig.sel = static_cast<PartSelector*>(&holder.addComponent(*TypeRegistry::instance().find(spec.type)));
    if (spec.key) rig.sel->chave = *spec.key;
    GameObject& truck = e.createObject("Caminhao" + tag, nullptr, &s);
    // The member brings its own number of groups, for example one for TrocarDefletor and four for
    // TrocarRodasTras.
    rig.groups.resize(rig.sel->grupos.size());
    for (std::size_t g = 0; g < rig.groups.size(); ++g) {
      // With count 3 and extra 2, the first group gets 3 elements and the others 5.
      const int n = spec.count + (g == 0 ? 0 : spec.extra);
      for (int i = 0; i < n; ++i) {
        GameObject& o = e.createObject("G" + std::to_string(g) + "_" + std::to_string(i), &truck, &s);
        // The scene leaves every alternative on; extras are switched off so
        // that a stray activation shows.
        if (i >= spec.count) o.setActive(false);
        // The rig and the selector list the same objects in the same order, so alt(g, i) is what
        // the selector switches for index i.
        rig.groups[g].push_back(&o);
        rig.sel->grupos[g].push_back(&o);
      }
    }
    rig.panel = &e.createObject("Painel" + tag, nullptr, &s);
    const auto button = [&](const char* name) { return &add<Button>(object(name, rig.panel)); };
    rig.left = button("Esquerda");
    rig.right = button("Direita");
    rig.buy = button("Comprar");
    rig.back = button("Voltar");
    rig.error = &add<TextLabel>(object("Erro", rig.panel));
    // Built and wired for each member, also for TrocarCapasPorcas, which has no label field of its
    // own; the tests then expect it to stay empty.
    rig.number = &add<TextLabel>(object("Numero", rig.panel));
    rig.main = &main;
    PartSelector& sel = *rig.sel;
    sel.esquerda = rig.left;
    sel.direita = rig.right;
    sel.comprar = rig.buy;
    sel.voltarButton = rig.back;
    sel.mensagemErro = rig.error;
    sel.textoAtual = rig.number;
    sel.painel = rig.panel;
    sel.CanvasBotões = &main;
    return rig;
  }

  // Loads (or reloads: a new set-up on what the store holds) the workshop.
  void open(std::vector<RigSpec> s) {
    specs = std::move(s);
    reopen();
  }
  void reopen() {
    // A failed load ends this helper, not the test that called it.
    ASSERT_TRUE(engine->loadSceneNow("Oficina"));
    frames(1);
  }

  // Exactly alternative `i` of every group is on (below group 1's length).
  static void expectShowing(const Rig& rig, int i) {
    SCOPED_TRACE("alternative " + std::to_string(i));
    EXPECT_EQ(rig.sel->Atual, i);
    // Elements beyond the first group's length are left out on purpose; the tests that add extras
    // check them separately.
    const std::size_t count = rig.groups[0].size();
    for (std::size_t g = 0; g < rig.groups.size(); ++g)
      for (std::size_t k = 0; k < count; ++k)
        EXPECT_EQ(rig.alt(g, k).activeSelf(), static_cast<int>(k) == i) << "group " << g << " element " << k;
  }

  std::vector<RigSpec> specs;
  std::vector<Rig> rigs;
};

// ---- the member table --------------------------------------------------------

struct MemberRow {
  // The name under which the registry finds the member; the rest of the row is what the test
  // expects of it.
  const char* type;
  const char* keyField;
  const char* defaultKey;
  std::vector<std::string> groups;
  const char* buyButton;
  // The order of the buy and back fields differs between members, and the field list is compared
  // in order.
  bool buyBeforeBack;
  // Null also drops the error label and the two panel fields from the expected list, and means a
  // purchase leaves the panels alone.
  const char* numberLabel;  // null: the free member without labels
  const char* panel;
  const char* buyOp;
  // Null when the member offers no operation for saving without a charge.
  const char* saveOp;
  float price;
  const char* prefix;
};

// Counts from 1 and includes n: numbered("Roda", 2) gives Roda1 and Roda2.
std::vector<std::string> numbered(const char* prefix, int n) {
  std::vector<std::string> out;
  for (int i = 1; i <= n; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

// The rows are filled by position in the order of MemberRow. Ten members default to the key
// CapaAtual and the three wheel selectors to chaveRodaAtual, so members that keep their defaults
// share a stored index.
std::vector<MemberRow> memberTable() {
  return {
      {"TrocarDefletor",
       "chaveDefletor",
       "CapaAtual",
       {"Defletor"},
       "comprarDefletorButton",
       false,
       "lanternaAtualText",
       "CanvasDefletor",
       "ComprarRoda",
       "SalvarLanterna",
       359,
       "ATUAL: "},
      {"TrocarEscapes",
       "chaveTanque",
       "CapaAtual",
       {"Escapes"},
       "comprarTanqueButton",
       false,
       "lanternaAtualText",
       "CanvasEscapes",
       "ComprarRoda",
       "SalvarLanterna",
       459,
       "ATUAL: "},
      {"TrocarLameiro",
       "chaveLameiro",
       "CapaAtual",
       {"Lameiro"},
       "comprarLameiroButton",
       false,
       "lanternaAtualText",
       "CanvasLameiro",
       "ComprarRoda",
       "SalvarLanterna",
       389,
       "ATUAL: "},
      {"TrocarLanternas",
       "chaveCapaAtual",
       "CapaAtual",
       {"Lanternas"},
       "comprarLanternaButton",
       false,
       "lanternaAtualText",
       "CanvasLanternas",
       "ComprarRoda",
       "SalvarLanterna",
       500,
       "LANTERNAS: "},
      {"TrocarParachoque",
       "chaveParachoque",
       "CapaAtual",
       {"Parachoque"},
       "comprarParachoqueButton",
       false,
       "lanternaAtualText",
       "CanvasParachoque",
       "ComprarRoda",
       "SalvarLanterna",
       459,
       "ATUAL: "},
      {"TrocarTanques",
       "chaveTanque",
       "CapaAtual",
       {"Tanques"},
       "comprarTanqueButton",
       false,
       "lanternaAtualText",
       "CanvasTanques",
       "ComprarRoda",
       "SalvarLanterna",
       459,
       "ATUAL: "},
      {"TrocarRodasFrente", "chaveRodaAtual", "chaveRodaAtual", numbered("Roda", 2), "comprarRodaButton",
       true, "rodaAtualText", "CanvasRodas", "ComprarRoda", "SalvarRoda", 1000, "RODAS FRONTAIS: "},
      {"TrocarRodasTras", "chaveRodaAtual", "chaveRodaAtual", numbered("Roda", 4), "comprarRodaButton", true,
       "rodaAtualText", "CanvasRodas", "ComprarRoda", "SalvarRoda", 1000, "RODAS TRASEIRAS: "},
      {"TrocarRodas6x2", "chaveRodaAtual", "chaveRodaAtual", numbered("Roda", 6), "comprarRodaButton", true,
       "rodaAtualText", "CanvasRodas", "ComprarRoda", "SalvarRoda", 2000, "RODAS: "},
      {"TrocarCapasFrente", "chaveCapa", "CapaAtual", numbered("Capa", 8), "comprarCapaButton", true,
       "capaAtualText", "CanvasCapas", "ComprarCapa", "SalvarCapa", 100, "CAPAS FRONTAIS: "},
      {"TrocarCapasTras", "chaveCapa", "CapaAtual", numbered("Capa", 16), "comprarCapaButton", true,
       "capaAtualText", "CanvasCapas", "ComprarCapa", "SalvarCapa", 1000, "CAPAS: "},
      {"TrocarCapasReboques", "chaveCapa", "CapaAtual", numbered("Capa", 24), "comprarCapaButton", true,
       "capaAtualText", "CanvasCapas", "ComprarCapa", "SalvarCapa", 1000, "CAPAS: "},
      {"TrocarCapasPorcas", "chaveCapaAtual", "CapaAtual", numbered("Roda", 4), "comprarRodaButton", true,
       nullptr, nullptr, "ComprarRoda", nullptr, 0, ""},
  };
}

// Rebuilds the field order from one row: key, groups, arrows, the buy and back pair, labels and
// panels, then the two state fields. TrocarDefletor comes to 12 names and TrocarCapasPorcas to 11,
// having four groups but no labels or panels.
std::vector<std::string> expectedFields(const MemberRow& m) {
  std::vector<std::string> f = {m.keyField};
  f.insert(f.end(), m.groups.begin(), m.groups.end());
  f.insert(f.end(), {"_buttonEsquerda", "_buttonDireita"});
  if (m.buyBeforeBack) {
    f.insert(f.end(), {m.buyButton, "voltarButton"});
  } else {
    f.insert(f.end(), {"voltarButton", m.buyButton});
  }
  if (m.numberLabel) f.insert(f.end(), {"mensagemErro", m.numberLabel, m.panel, "CanvasBotões"});
  f.insert(f.end(), {"Atual", "rodaComprada"});
  return f;
}

TEST_F(SelectorTest, EveryMemberHasItsNamesPriceLabelPrefixAndDefaultKey) {
  for (const MemberRow& m : memberTable()) {
    SCOPED_TRACE(m.type);
    const ComponentType* type = TypeRegistry::instance().find(m.type);
    ASSERT_NE(type, nullptr);
    std::vector<std::string> fields;
    for (const auto& f : type->fields) fields.push_back(f.name);
    EXPECT_EQ(fields, expectedFields(m));
    std::vector<std::string> ops;
    for (const auto& o : type->operations) ops.push_back(o.name);
    // The operations are compared in order too: buy, save where there is one, then Voltar.
    std::vector<std::string> expectedOps = {m.buyOp};
    if (m.saveOp) expectedOps.push_back(m.saveOp);
    expectedOps.push_back("Voltar");
    EXPECT_EQ(ops, expectedOps);

    // A new game: the first alternative on view under the default key, the
    // prefix and the digit 1; the exact price buys and leaves 0.
    DataGame::Result = m.price;
    // Loads a new scene for each row, holding just this member with three alternatives and its
    // default key.
    open({{m.type, 3}});
    const Rig& rig = rigs[0];
    EXPECT_EQ(rig.sel->chave, m.defaultKey);
    // -1 stands for nothing bought yet, as the store holds no index for this key.
    EXPECT_EQ(rig.sel->rodaComprada, -1);
    expectShowing(rig, 0);
    EXPECT_EQ(rig.number->text(), m.numberLabel ? std::string(m.prefix) + "1" : "");
    // Switched on explicitly, so that the check after the purchase really sees it being closed.
    rig.panel->setActive(true);
    ASSERT_TRUE(rig.right->click());
    EXPECT_EQ(rig.number->text(), m.numberLabel ? std::string(m.prefix) + "2" : "");
    ASSERT_TRUE(rig.buy->click());
    EXPECT_EQ(DataGame::Result, 0.f);
    // The fallback of -1 tells a missing key from a stored index; index 1 is the alternative
    // labelled 2.
    EXPECT_EQ(prefs().getInt(m.defaultKey, -1), 1);
    EXPECT_EQ(rig.panel->activeSelf(), m.numberLabel == nullptr) << "a purchase closes the panel";
    EXPECT_EQ(rig.main->activeSelf(), m.numberLabel != nullptr) << "and opens the main buttons";
    EXPECT_EQ(rig.error->text(), "");

    // Half a real short: nothing but the message (the free member has none).
    if (m.price > 0) {
      // For TrocarDefletor this is 358.5 against a price of 359.
      DataGame::Result = m.price - 0.5f;
      rig.panel->setActive(true);
      // Steps from the fitted 1 to 0, so a failed purchase that stored anyway would change the key
      // from 1 to 0.
      ASSERT_TRUE(rig.left->click());
      ASSERT_TRUE(rig.buy->click());
      EXPECT_EQ(DataGame::Result, m.price - 0.5f);
      EXPECT_EQ(prefs().getInt(m.defaultKey, -1), 1);
      EXPECT_TRUE(rig.panel->activeSelf());
      EXPECT_EQ(rig.error->text(), "DINHEIRO INSUFICIENTE!");
      expectShowing(rig, 0);
    }
    // The next row may use the same key. Without this, TrocarEscapes would open on the index
    // TrocarDefletor just bought instead of the first alternative.
    prefs().deleteKey(m.defaultKey);
  }
}

// ---- stepping and showing ---------------------------------------------------

TEST_F(SelectorTest, ArrowsWrapAtBothEndsAndShowOneAlternativeOfEveryGroup) {
  // Four groups: the first has 3 elements and the others 5, so indices 3 and 4 exist only in the
  // longer ones.
  open({{"TrocarRodasTras", 3, 2}});
  const Rig& rig = rigs[0];
  expectShowing(rig, 0);
  // 0 - 1 falls below the list and wraps to the last index, 2.
  ASSERT_TRUE(rig.left->click());
  expectShowing(rig, 2);
  EXPECT_EQ(rig.number->text(), "RODAS TRASEIRAS: 3");
  ASSERT_TRUE(rig.right->click());
  expectShowing(rig, 0);
  ASSERT_TRUE(rig.right->click());
  ASSERT_TRUE(rig.right->click());
  expectShowing(rig, 2);
  ASSERT_TRUE(rig.right->click());
  expectShowing(rig, 0);
  EXPECT_EQ(rig.number->text(), "RODAS TRASEIRAS: 1");

  // The extra elements of the longer groups stay as the scene left them
  // through steps, a purchase and back; stepping stores nothing.
  EXPECT_FALSE(prefs().hasKey("chaveRodaAtual"));
  DataGame::Result = 5000;
  // Goes from 0 to 2, which the purchase then stores; the later step to 0 is undone by back.
  ASSERT_TRUE(rig.left->click());
  ASSERT_TRUE(rig.buy->click());
  rig.panel->setActive(true);
  ASSERT_TRUE(rig.right->click());
  ASSERT_TRUE(rig.back->click());
  expectShowing(rig, 2);
  // Switched on by hand to show that a step does not switch extras off either, just as it does not
  // switch them on.
  rig.alt(2, 4).setActive(true);
  ASSERT_TRUE(rig.left->click());
  // Starts at 1 because the first group has no extras.
  for (std::size_t g = 1; g < 4; ++g) {
    EXPECT_FALSE(rig.alt(g, 3).activeSelf()) << g;
    EXPECT_EQ(rig.alt(g, 4).activeSelf(), g == 2) << g;
  }
}

TEST_F(SelectorTest, ASingleAlternativeStaysOnWhicheverArrowIsPressed) {
  open({{"TrocarLameiro", 1}});
  const Rig& rig = rigs[0];
  // With one alternative, 0 - 1 and 0 + 1 both wrap back to 0.
  for (Button* arrow : {rig.left, rig.right, rig.right}) {
    ASSERT_TRUE(arrow->click());
    expectShowing(rig, 0);
    EXPECT_EQ(rig.number->text(), "ATUAL: 1");
  }
}

// A key shared with a longer list can hold an index past this list's end.
// The step adds the direction first and wraps after: from just past the end
// the left arrow lands on the last alternative, from -1 the right on the first.
TEST_F(SelectorTest, AStoredIndexOutsideTheListShowsNothingAndTheNextStepWraps) {
  // After the step, anything past the end goes to 0 and anything negative to the last index. From
  // 7 the left arrow gives 6, still past the end, so 0; from -3 the right arrow gives -2, so 2.
  const struct {
    std::int32_t stored;
    bool right;
    int landsOn;
    // The stored index plus one, computed without 32-bit overflow: 2147483647 is shown as
    // 2147483648. The step must not overflow either, or that case would turn negative and land on
    // 2 instead of 0.
    const char* label;
  } cases[] = {
      {7, true, 0, "ATUAL: 8"},
      {7, false, 0, "ATUAL: 8"},
      {3, false, 2, "ATUAL: 4"},
      {-3, true, 2, "ATUAL: -2"},
      {-3, false, 2, "ATUAL: -2"},
      {-1, true, 0, "ATUAL: 0"},
      {2147483647, true, 0, "ATUAL: 2147483648"},
      {-2147483647 - 1, false, 2, "ATUAL: -2147483647"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + (c.right ? " right" : " left"));
    // Must be stored before the scene loads, since the selector takes its index from the store at
    // set-up.
    prefs().setInt("CapaAtual", c.stored);
    open({{"TrocarParachoque", 3}});
    const Rig& rig = rigs[0];
    EXPECT_EQ(rig.sel->Atual, c.stored);
    // The scene leaves these on, so set-up must have switched them off although no alternative
    // matches the index.
    for (GameObject* o : rig.groups[0]) EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(rig.number->text(), c.label);
    ASSERT_TRUE((c.right ? rig.right : rig.left)->click());
    expectShowing(rig, c.landsOn);
  }
}

// ---- buying, the message and back ----------------------------------------------

TEST_F(SelectorTest, OverlappingMessagesAreEachClearedThreeSecondsAfterTheirOwnFailure) {
  // Below the price of 459, so both purchases fail. They happen at 0 s and 2 s, which puts the two
  // clears at 3 s and 5 s.
  DataGame::Result = 100;
  open({{"TrocarTanques", 3}});
  const Rig& rig = rigs[0];
  ASSERT_TRUE(rig.buy->click());
  EXPECT_EQ(rig.error->text(), "DINHEIRO INSUFICIENTE!");
  seconds(2);
  ASSERT_TRUE(rig.buy->click());
  seconds(0.9);
  EXPECT_EQ(rig.error->text(), "DINHEIRO INSUFICIENTE!");
  seconds(0.2);
  EXPECT_EQ(rig.error->text(), "") << "the first clear empties the second message early";
  // A marker text: at 4.9 s it must still stand, and at 5.1 s the second clear has emptied it,
  // even though no selector wrote it.
  rig.error->setText("x");
  seconds(1.8);
  EXPECT_EQ(rig.error->text(), "x");
  seconds(0.2);
  EXPECT_EQ(rig.error->text(), "") << "and the second clear runs too";
  EXPECT_EQ(DataGame::Result, 100.f);
  // Neither failed purchase may leave a stored index behind.
  EXPECT_FALSE(prefs().hasKey("CapaAtual"));
}

TEST_F(SelectorTest, BackShowsTheFittedAlternativeAndEveryPurchasePays) {
  DataGame::Result = 2000;
  open({{"TrocarCapasTras", 4, 1, "capasTras"}});
  const Rig* rig = &rigs[0];
  ASSERT_TRUE(rig->right->click());
  ASSERT_TRUE(rig->right->click());
  ASSERT_TRUE(rig->buy->click());
  // A second press before the next frame (two quick clicks) comes after the
  // purchase closed the panel: nothing more is taken.
  rig->buy->onClick().invoke();
  EXPECT_EQ(DataGame::Result, 1000.f);
  EXPECT_EQ(prefs().getInt("capasTras"), 2);

  rig->panel->setActive(true);
  ASSERT_TRUE(rig->right->click());
  ASSERT_TRUE(rig->right->click());
  ASSERT_TRUE(rig->back->click());
  expectShowing(*rig, 2);
  EXPECT_EQ(rig->number->text(), "CAPAS: 3");
  EXPECT_EQ(DataGame::Result, 1000.f);

  // The same alternative again, after reopening the panel: paid again.
  ASSERT_TRUE(rig->buy->click());
  EXPECT_EQ(DataGame::Result, 0.f);

  // A new set-up shows the fitted alternative.
  reopen();
  rig = &rigs[0];
  expectShowing(*rig, 2);
  EXPECT_EQ(rig->number->text(), "CAPAS: 3");

  // Saving without charge stores what is on view.
  ASSERT_TRUE(rig->left->click());
  call(*rig->sel, "SalvarCapa");
  EXPECT_EQ(prefs().getInt("capasTras"), 1);
  EXPECT_EQ(DataGame::Result, 0.f);
}

// The arrows drop whatever the scene bound to them; buy and back keep it.
TEST_F(SelectorTest, ArrowsAnswerOnlyToTheSelectorWhileBuyAndBackKeepTheSceneBindings) {
  int sceneCalls = 0;
  // A separate scene, so that the listeners are bound during building, before the selector sets
  // itself up and clears those on the arrows.
  scenes->add("Oficina2", [&](Engine& e, Scene& s) {
    specs = {{"TrocarDefletor", 3}};
    rigs = {build(e, s, e.createObject("Main", nullptr, &s), specs[0], 0)};
    for (Button* b : {rigs[0].left, rigs[0].right, rigs[0].buy, rigs[0].back})
      b->onClick().addListener([&] { ++sceneCalls; });
  });
  ASSERT_TRUE(engine->loadSceneNow("Oficina2"));
  frames(1);
  const Rig& rig = rigs[0];
  ASSERT_TRUE(rig.left->click());
  ASSERT_TRUE(rig.right->click());
  EXPECT_EQ(sceneCalls, 0);
  ASSERT_TRUE(rig.back->click());
  ASSERT_TRUE(rig.buy->click());
  // One call from back and one from buy; the arrows added none.
  EXPECT_EQ(sceneCalls, 2);
}

// ---- keys ------------------------------------------------------------------------

TEST_F(SelectorTest, SelectorsLeftOnASharedDefaultKeyShareOneStoredIndex) {
  DataGame::Result = 10000;
  open({{"TrocarDefletor", 3},
        {"TrocarCapasFrente", 3},
        {"TrocarCapasPorcas", 3},
        {"TrocarRodasFrente", 3},
        {"TrocarRodas6x2", 3},
        {"TrocarLanternas", 3, 0, "lanternas"}});
  // Wraps from 0 to 2, so the purchase below stores 2 under CapaAtual.
  ASSERT_TRUE(rigs[0].left->click());
  ASSERT_TRUE(rigs[0].buy->click());
  // This selector was set up before that purchase and still shows 0; back reads the store again
  // and so finds 2.
  ASSERT_TRUE(rigs[1].back->click());
  expectShowing(rigs[1], 2);
  ASSERT_TRUE(rigs[2].back->click());
  expectShowing(rigs[2], 2);
  expectShowing(rigs[5], 0);  // its own key

  // The wheel selectors share the other default key: this stores 1 under chaveRodaAtual and leaves
  // CapaAtual at 2.
  ASSERT_TRUE(rigs[3].right->click());
  ASSERT_TRUE(rigs[3].buy->click());
  // No back is pressed this time; set-up alone must bring the shared index to the other wheel
  // selector.
  reopen();
  expectShowing(rigs[4], 1);
  expectShowing(rigs[0], 2);
  // Just the two purchases were charged, 359 and 1000; back and the reload cost nothing.
  EXPECT_EQ(DataGame::Result, 10000.f - 359.f - 1000.f);
}

TEST_F(SelectorTest, WheelNutCoversFitForFreeWithoutLabelsOrPanels) {
  // A price of 0 must go through on an empty balance.
  DataGame::Result = 0;
  open({{"TrocarCapasPorcas", 3, 1}});
  const Rig& rig = rigs[0];
  ASSERT_TRUE(rig.right->click());
  ASSERT_TRUE(rig.buy->click());
  EXPECT_EQ(prefs().getInt("CapaAtual"), 1);
  EXPECT_EQ(DataGame::Result, 0.f);
  EXPECT_EQ(rig.error->text(), "");
  EXPECT_EQ(rig.number->text(), "");
  // This member has no panel field, so a purchase leaves the wired panel open.
  EXPECT_TRUE(rig.panel->activeSelf());
  // Steps from the fitted 1 to 2, so that back has something to return from.
  ASSERT_TRUE(rig.right->click());
  ASSERT_TRUE(rig.back->click());
  expectShowing(rig, 1);
  for (std::size_t g = 1; g < 4; ++g) EXPECT_FALSE(rig.alt(g, 3).activeSelf());
}

}  // namespace
}  // namespace boleia::test
