// The swappers and the buttons that follow other buttons or objects.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "game/GameFixture.hpp"
#include "platform/ui/Button.hpp"
#include "workshop/ButtonFollowers.hpp"
#include "workshop/TrocaObjeto.hpp"
#include "workshop/WheelSwitcher.hpp"

namespace boleia::test {
namespace {

// Tests build their objects in the scene made by SetUp, fill in the component's public fields and
// only then run a frame, so the component's set-up code finds its lists and references in place.
class SwapperTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine->createScene("Oficina");
  }
  GameObject& at(const char* name, glm::vec3 position) {
    GameObject& o = object(name);
    o.transform().setPosition(position);
    return o;
  }
};

// The three places are visited as 0, 1, 2 and then 0 again. Each step hides the object listed at
// the new place, moves the swap-in object there and writes it into the list. After one full round
// every entry is the swap-in object itself, so a further step must neither hide it nor move it.
TEST_F(SwapperTest, TrocaObjetoPutsTheSwapInObjectInEachPlaceInTurn) {
  GameObject& a = at("A", {1, 0, 0});
  GameObject& b = at("B", {2, 0, 0});
  GameObject& c = at("C", {3, 0, 0});
  GameObject& swap = at("Novo", {0, 0, 0});
  // A scale other than the one A has shows that taking a place copies the position and leaves the
  // swap-in object's own scale alone.
  swap.transform().setLocalScale({2, 2, 2});
  swap.setActive(false);
  auto& t = add<TrocaObjeto>(object("Troca"));
  t.objetos = {&a, &b, &c};
  t.objetoAtual = 2;  // set-up starts from the first whatever the scene says
  t.objetoParaTrocar = &swap;
  frames(1);
  EXPECT_EQ(t.objetoAtual, 0);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_TRUE(swap.activeSelf());
  EXPECT_EQ(swap.transform().position(), glm::vec3(1, 0, 0));
  EXPECT_EQ(swap.transform().localScale(), glm::vec3(2, 2, 2));

  call(t, "TrocarParaProximo");
  EXPECT_FALSE(b.activeSelf());
  EXPECT_EQ(swap.transform().position(), glm::vec3(2, 0, 0));
  call(t, "TrocarParaProximo");
  EXPECT_FALSE(c.activeSelf());
  EXPECT_EQ(swap.transform().position(), glm::vec3(3, 0, 0));
  // Every place now holds the swap-in object: it stays where C was.
  call(t, "TrocarParaProximo");
  EXPECT_EQ(t.objetoAtual, 0);
  EXPECT_TRUE(swap.activeSelf());
  EXPECT_FALSE(a.activeSelf());
  EXPECT_EQ(swap.transform().position(), glm::vec3(3, 0, 0));
  EXPECT_EQ(t.objetos[0].get(), &swap);
  // Stepping back from index 0 wraps to the last index, 2 for three places.
  call(t, "TrocarParaAnterior");
  EXPECT_EQ(t.objetoAtual, 2);
}

// With a single entry both directions wrap from index 0 back to 0. That entry already holds the
// swap-in object, so hiding the old one before showing the new one must still end with it visible
// at A's position, (5, 1, 0).
TEST_F(SwapperTest, TrocaObjetoWithOneObjectKeepsTheSwapInObjectInItsPlace) {
  GameObject& a = at("A", {5, 1, 0});
  GameObject& swap = at("Novo", {0, 0, 0});
  auto& t = add<TrocaObjeto>(object("Troca"));
  t.objetos = {&a};
  t.objetoParaTrocar = &swap;
  frames(1);
  for (const char* op : {"TrocarParaAnterior", "TrocarParaProximo"}) {
    call(t, op);
    EXPECT_EQ(t.objetoAtual, 0);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_TRUE(swap.activeSelf());
    EXPECT_EQ(swap.transform().position(), glm::vec3(5, 1, 0));
  }
}

// The first frame hides the standard wheels and leaves the replacements as they were. After that
// each call shows one whole set and hides the other, for every index at once.
TEST_F(SwapperTest, WheelSwitcherFlipsEveryPositionBetweenStandardAndReplacement) {
  // The trailing underscore keeps this name apart from the namespace std, which the loop below
  // uses.
  std::vector<GameObject*> std_, alt;
  auto& w = add<WheelSwitcher>(object("Rodas"));
  for (int i = 0; i < 3; ++i) {
    std_.push_back(&object(("Padrao" + std::to_string(i)).c_str()));
    alt.push_back(&object(("Nova" + std::to_string(i)).c_str()));
    // Only replacement 1 starts visible. If set-up began to switch the replacements on or off, one
    // of the checks after the first frame would fail.
    alt.back()->setActive(i == 1);  // left as the scene has it
    w.originalWheels.push_back(std_.back());
    w.replacementWheels.push_back(alt.back());
  }
  w.replacementWheels.push_back(&object("Sobra"));  // more replacements than positions
  frames(1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(std_[i]->activeSelf());
    EXPECT_EQ(alt[i]->activeSelf(), i == 1);
  }
  // Rounds 0 and 2 show the replacements, rounds 1 and 3 the standard wheels. The first switch
  // brings in the replacements because set-up counts as the standard state, although the standard
  // wheels are hidden by then.
  for (int round = 0; round < 4; ++round) {
    call(w, "SwitchWheels");
    const bool replacements = round % 2 == 0;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(std_[i]->activeSelf(), !replacements) << round << " " << i;
      EXPECT_EQ(alt[i]->activeSelf(), replacements) << round << " " << i;
    }
  }
}

// Three independent followers share one scene. Each copies its source's state into a button's
// interactable flag during the frame, so every change below needs a frame before it is checked.
TEST_F(SwapperTest, ButtonsFollowTheirLeaderTheAccessoryAndTheTrailers) {
  Button& leader = add<Button>(object("Lider"));
  Button& follower = add<Button>(object("Seguidor"));
  auto& follow = add<BotãoInteragivel>(object("Segue"));
  follow.botao1 = &leader;
  follow.botao2 = &follower;

  GameObject& parent = object("Caminhao");
  // The accessory is a child so that switching off the parent alone separates its own active flag,
  // still true, from its visibility in the scene.
  GameObject& accessory = object("Farol", &parent);
  Button& activate = add<Button>(object("Ativar"));
  auto& parts = add<BotõesPeças>(object("Pecas"));
  parts.botaoAtivarPeça2 = &activate;

  GameObject& bulk = object("Granel");
  GameObject& box = object("Bau");
  Button& trailers = add<Button>(object("Reboques"));
  Button& bulkCargo = add<Button>(object("CargaGranel"));
  Button& boxCargo = add<Button>(object("CargaBau"));
  auto& cargo = add<ButtonDisable>(object("Cargas"));
  cargo.Granel = &bulk;
  cargo.Baú = &box;
  cargo.botãoReboques = &trailers;
  cargo.botãoCargaGranel = &bulkCargo;
  cargo.botãoCargaBaú = &boxCargo;

  // No accessory set: the button stays enabled.
  activate.interactable = false;
  frames(1);
  EXPECT_TRUE(activate.interactable);
  parts.Acessorio1 = &accessory;
  parent.setActive(false);
  frames(1);
  EXPECT_TRUE(activate.interactable) << "its own flag, whatever its parents";
  accessory.setActive(false);
  frames(1);
  EXPECT_FALSE(activate.interactable);

  leader.interactable = false;
  frames(1);
  EXPECT_FALSE(follower.interactable);
  leader.interactable = true;
  frames(1);
  EXPECT_TRUE(follower.interactable);

  // The trailers button is on when at least one trailer is shown. Bulk takes precedence: with both
  // shown only the bulk cargo button is on, and the box cargo button is on only when the box
  // stands alone.
  const struct {
    bool bulk, box, trailers, bulkCargo, boxCargo;
  } table[] = {
      {true, true, true, true, false},
      {true, false, true, true, false},
      {false, true, true, false, true},
      {false, false, false, false, false},
  };
  for (const auto& row : table) {
    bulk.setActive(row.bulk);
    box.setActive(row.box);
    frames(1);
    EXPECT_EQ(trailers.interactable, row.trailers) << row.bulk << row.box;
    EXPECT_EQ(bulkCargo.interactable, row.bulkCargo) << row.bulk << row.box;
    EXPECT_EQ(boxCargo.interactable, row.boxCargo) << row.bulk << row.box;
    // Set every frame, changed or not.
    trailers.interactable = !row.trailers;
    frames(1);
    EXPECT_EQ(trailers.interactable, row.trailers);
  }
}

}  // namespace
}  // namespace boleia::test
