/*
 * Moves tagged bodies in and out of trigger zones and checks what the components on those zones
 * do: show and hide panels or raise delayed events. Bodies are teleported with setPosition, and a
 * teleport reaches the zone only at a physics step, so settle() stands between a move and its
 * check. Component fields are bound before the first frame, because the first checks look at the
 * state that start-up leaves behind. The label tests at the end use no zone and depend on distance
 * alone.
 */
#include <gtest/gtest.h>

#include "WorldFixture.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/ui/Label.hpp"
#include "world/AtivarCanvas.hpp"
#include "world/AtivarObjetosTrigger.hpp"
#include "world/Entregas.hpp"
#include "world/Mensagem.hpp"
#include "world/OffCanvas.hpp"
#include "world/Point.hpp"

namespace boleia::test {
namespace {

using ZoneComponents = WorldFixture;

// Players inside are not counted: with a and b both in the zone, a leaving is enough to hide the
// start panel, and b still being there does not bring it back.
TEST_F(ZoneComponents, EntregasHidesBothPanelsAtStartAndTheFirstPlayerToLeaveHidesTheStartPanel) {
  GameObject& start = panel("CanvasIniciar");
  GameObject& finish = panel("CanvasFinalizar");
  auto& entregas = add<Entregas>(zoneAt({0, 0, 0}));
  entregas.CanvasIniciarFretes = &start;
  entregas.CanvasFinalizarFretes = &finish;
  GameObject& a = mover("CaminhaoA", "Player", {20, 0, 0});
  GameObject& b = mover("CaminhaoB", "Player", {30, 0, 0});
  GameObject& other = mover("Carro", "Untagged", {40, 0, 0});
  settle();
  EXPECT_FALSE(start.activeSelf());
  EXPECT_FALSE(finish.activeSelf());

  other.transform().setPosition({0, 0, 0});
  settle();
  EXPECT_FALSE(start.activeSelf());  // another tag changes nothing
  a.transform().setPosition({0.5f, 0, 0});
  b.transform().setPosition({-0.5f, 0, 1});
  settle();
  EXPECT_TRUE(start.activeSelf());
  a.transform().setPosition({20, 0, 0});
  settle();
  EXPECT_FALSE(start.activeSelf());  // b is still inside
  other.transform().setPosition({40, 0, 0});
  settle();
  EXPECT_FALSE(start.activeSelf());
}

// Shows / hides one object on the enter and exit of a matching tag.
enum class Shower { ObjetosDefault, ObjetosDesigner, Canvas, Off };
// name becomes the suffix of the test's name, so it has to be unique and made of letters, digits
// or underscores. tag goes on the body that should trigger the zone; only the ObjetosDesigner case
// also writes it into the component.
struct ShowCase {
  const char* name;
  Shower kind;
  const char* tag;
};

class ShowWhileInside : public WorldFixture, public ::testing::WithParamInterface<ShowCase> {};

// The stranger stays in the zone from its entry on, so the player's entry shows the panel and its
// exit hides it while another body is still inside.
TEST_P(ShowWhileInside, ShowsOnEnterOfTheTagAndHidesOnExit) {
  GameObject& shown = panel("Painel");
  GameObject& z = zoneAt({0, 0, 0});
  switch (GetParam().kind) {
    case Shower::ObjetosDefault:
      // tagDoAtivador is left alone here, so this case holds only while its default matches the
      // tag in the ShowCase, Player.
      add<AtivarObjetosTrigger>(z).objetoAtivado = &shown;
      break;
    case Shower::ObjetosDesigner: {
      auto& c = add<AtivarObjetosTrigger>(z);
      c.objetoAtivado = &shown;
      c.tagDoAtivador = GetParam().tag;
      break;
    }
    case Shower::Canvas:
      add<AtivarCanvas>(z).canvasObject = &shown;
      break;
    case Shower::Off:
      add<OffCanvas>(z).Canvas1 = &shown;
      break;
  }
  GameObject& p = mover("Quem", GetParam().tag, {20, 0, 0});
  GameObject& stranger = mover("Outro", "Truck", {30, 0, 0});
  settle();
  EXPECT_FALSE(shown.activeSelf());
  stranger.transform().setPosition({0, 0, 0});
  settle();
  EXPECT_FALSE(shown.activeSelf());
  p.transform().setPosition({0, 0, 0});
  settle();
  EXPECT_TRUE(shown.activeSelf());
  p.transform().setPosition({20, 0, 0});
  settle();
  EXPECT_FALSE(shown.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Components, ShowWhileInside,
                         ::testing::Values(ShowCase{"AtivarObjetosTrigger", Shower::ObjetosDefault, "Player"},
                                           ShowCase{"AtivarObjetosTriggerDesignerTag",
                                                    Shower::ObjetosDesigner, "Caçamba"},
                                           ShowCase{"AtivarCanvas", Shower::Canvas, "Player"},
                                           ShowCase{"OffCanvas", Shower::Off, "Player"}),
                         [](const auto& param) { return std::string(param.param.name); });

// The panel's state is rewritten from ToDentro each frame and not only on enter and exit, so a
// change made elsewhere is undone by the next frame, in both directions.
TEST_F(ZoneComponents, OffCanvasKeepsThePanelFollowingThePlayerEveryFrame) {
  GameObject& shown = panel("Painel");
  auto& off = add<OffCanvas>(zoneAt({0, 0, 0}));
  off.Canvas1 = &shown;
  GameObject& p = mover("Jogador", "Player", {0, 0, 0});
  settle();
  ASSERT_TRUE(off.ToDentro);
  shown.setActive(false);  // something else hides it: back next frame
  frames(1);
  EXPECT_TRUE(shown.activeSelf());
  p.transform().setPosition({20, 0, 0});
  settle();
  EXPECT_FALSE(off.ToDentro);
  shown.setActive(true);
  frames(1);
  EXPECT_FALSE(shown.activeSelf());
}

// The public operations, called by their scene names as a button binding
// does, show and hide the member's own object and nothing else.
TEST_F(ZoneComponents, EachMembersOperationsShowAndHideItsOwnObject) {
  struct Case {
    const char* type;
    const char* show;
    const char* hide;
  };
  for (const Case& c :
       {Case{"AtivarCanvas", "Ativar", "Desativar"}, Case{"AtivarObjetosTrigger", "Ativar", "Desativar"},
        Case{"Entregas", "AtivarCanvasIniciar", "DesativarCanvasIniciar"}}) {
    SCOPED_TRACE(c.type);
    GameObject& shown = panel("Mostrado");
    GameObject& finish = panel("Finalizar");
    GameObject& z = zoneAt({0, 0, 0});
    Component* zone = nullptr;
    if (std::string_view(c.type) == "AtivarCanvas") {
      zone = &add<AtivarCanvas>(z);
      static_cast<AtivarCanvas*>(zone)->canvasObject = &shown;
    } else if (std::string_view(c.type) == "AtivarObjetosTrigger") {
      zone = &add<AtivarObjetosTrigger>(z);
      static_cast<AtivarObjetosTrigger*>(zone)->objetoAtivado = &shown;
    } else {
      auto& e = add<Entregas>(z);
      e.CanvasIniciarFretes = &shown;
      e.CanvasFinalizarFretes = &finish;
      zone = &e;
    }
    // One frame lets the component hide shown first. No body exists in this test, so from here on
    // only the named operations switch it.
    frames(1);
    ASSERT_FALSE(shown.activeSelf());
    const ComponentType* type = zone->type();
    ASSERT_NE(type->operation(c.show), nullptr);
    ASSERT_NE(type->operation(c.hide), nullptr);
    // Entregas has hidden finish at start, so it is switched on by hand; a hide operation that
    // also reached it would then fail the last check. For the other two types nothing refers to
    // finish.
    finish.setActive(true);
    type->operation(c.show)->call(*zone, Arg{});
    EXPECT_TRUE(shown.activeSelf());
    type->operation(c.hide)->call(*zone, Arg{});
    EXPECT_FALSE(shown.activeSelf());
    EXPECT_TRUE(finish.activeSelf());  // only hidden at start
  }
}

// Counts Point's events and what the zone hook saw.
class PointProbe : public Component {
 public:
  Point* point = nullptr;
  // Points into the fixture's string and is dereferenced without a check, so makePoint sets it
  // before a frame can run.
  std::string* log = nullptr;
  // Logs the entry of any collider, whatever its tag, and leaves exits unlogged. A body going in
  // and out therefore adds one [hook].
  void onZoneEnter(Collider&) override { *log += "[hook]"; }
};

class PointEvents : public WorldFixture {
 protected:
  Point& makePoint(float delayEnter, float delayExit) {
    GameObject& z = zoneAt({0, 0, 0});
    Point& p = add<Point>(z);
    p.Tag = "Player";
    p.delayEnter = delayEnter;
    p.delayExit = delayExit;
    p.triggerEnter.addListener([this] { log += "enter;"; });
    p.triggerExit.addListener([this] { log += "exit;"; });
    z.addComponent<PointProbe>().log = &log;
    return p;
  }
  std::string log;
};

TEST_F(PointEvents, DelayZeroStillFiresOnlyAfterTheWaitNeverInsideTheHook) {
  makePoint(0.f, 0.f);
  GameObject& p = mover("Jogador", "Player", {20, 0, 0});
  settle();
  p.transform().setPosition({0, 0, 0});
  // Step by step until the zone hook has run: the event is not there yet.
  for (int i = 0; i < 4 && log.find("[hook]") == std::string::npos; ++i) frames(1);
  // The loop stops on the frame in which the hook ran, so an event raised directly from the hook
  // would already be in the string here.
  ASSERT_EQ(log, "[hook]");
  frames(2);
  EXPECT_EQ(log, "[hook]enter;");
}

TEST_F(PointEvents, EnterAndExitWithinTheDelayBothFireInOrder) {
  makePoint(1.f, 1.f);
  GameObject& p = mover("Jogador", "Player", {20, 0, 0});
  settle();
  p.transform().setPosition({0, 0, 0});
  settle();
  p.transform().setPosition({20, 0, 0});
  settle();
  EXPECT_EQ(log, "[hook]");
  // 1.2 s outlasts both 1 s delays. The exit came while the enter was still waiting and must not
  // cancel it.
  seconds(1.2);
  EXPECT_EQ(log, "[hook]enter;exit;");
}

// Point looks at the tag when the delay ends, not when the collider crosses the border. [hook]
// appears even for the untagged body because the probe ignores tags.
TEST_F(PointEvents, TheTagIsTestedAfterTheWaitAndAGoneColliderFiresNothing) {
  makePoint(0.5f, 0.5f);
  GameObject& p = mover("Jogador", "Untagged", {20, 0, 0});
  settle();
  p.transform().setPosition({0, 0, 0});
  settle();
  p.setTag("Player");  // tagged during the wait: it counts
  seconds(0.6);
  EXPECT_EQ(log, "[hook]enter;");
  p.transform().setPosition({20, 0, 0});
  settle();
  p.setTag("Untagged");  // untagged during the wait: it does not
  seconds(0.6);
  EXPECT_EQ(log, "[hook]enter;");
  // A collider destroyed during the wait fires nothing.
  GameObject& q = mover("Outro", "Player", {30, 0, 0});
  settle();
  q.transform().setPosition({0, 0, 0});
  settle();
  engine->destroy(q);
  seconds(0.6);
  EXPECT_EQ(log, "[hook]enter;[hook]");
}

TEST_F(ZoneComponents, MensagemShowsStrictlyWithinTheRadiusOfThePlayer) {
  GameObject& sign = object("Placa");
  GameObject& textObject = object("Texto");
  auto& label = textObject.addComponent<TextLabel>();
  auto& m = add<Mensagem>(sign);
  m.texto = &label;
  GameObject& player = object("Jogador");
  player.setTag("Player");
  player.transform().setPosition({3, 0, 0});  // exactly at the radius
  frames(1);
  EXPECT_EQ(m.Jogador.get(), &player);
  // At distance 3 a comparison with <= would already enable the label; 2.99 below would pass
  // either way. Only the label is switched, its object stays active.
  EXPECT_FALSE(label.enabled());
  EXPECT_TRUE(textObject.activeSelf());
  player.transform().setPosition({2.99f, 0, 0});
  frames(1);
  EXPECT_TRUE(label.enabled());
  engine->destroy(player);
  frames(2);
  EXPECT_FALSE(label.enabled());
}

TEST_F(ZoneComponents, MensagemWithoutAPlayerKeepsTheLabelHidden) {
  GameObject& textObject = object("Texto");
  auto& label = textObject.addComponent<TextLabel>();
  auto& m = add<Mensagem>(object("Placa"));
  m.texto = &label;
  frames(1);
  // A player made after the start is not looked for again.
  object("Jogador").setTag("Player");
  // The new player shares the sign's default position, so a repeated search would find it in range
  // and enable the label within these frames.
  frames(2);
  EXPECT_EQ(m.Jogador.get(), nullptr);
  EXPECT_FALSE(label.enabled());
}

}  // namespace
}  // namespace boleia::test
