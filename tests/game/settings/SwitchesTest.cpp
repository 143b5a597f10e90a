// The remembered switches and the small interface behaviours.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "game/GameFixture.hpp"
#include "platform/render/Texture.hpp"
#include "platform/resources/ResourceLibrary.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "settings/AtivarBotoes.hpp"
#include "settings/AtivarTeste.hpp"
#include "settings/DisableEnableObject.hpp"
#include "settings/DisableEnableObjects.hpp"
#include "settings/OnClick.hpp"
#include "settings/RotateObject.hpp"
#include "settings/Rotation.hpp"
#include "settings/SaveActivationState.hpp"
#include "settings/SpriteChanger.hpp"
#include "settings/ToggleScripts.hpp"

namespace boleia::test {
namespace {

// Drives the small components that hide, show, swap or turn scene objects, each wired to its
// fields before frames() first runs it. A test then clicks a button, calls an operation by name or
// lets frames pass, and reads the object's own flag, picture or rotation. Stored state is looked
// at on two levels: prefs() also shows values that have not left memory, while onDisk() shows what
// reached the backend. Comparing the two tells a forced save from a plain write.
class SwitchesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine->createScene("Menu");
  }
  Button& button(const char* name = "Botao") { return object(name).addComponent<Button>(); }
  // The value that reached the backend (forced saves) under `key`.
  std::optional<std::int32_t> onDisk(const std::string& key) {
    // A missing key gives nullopt, so EXPECT_FALSE on the result asks whether the key is absent. A
    // stored 0 still counts as present and would fail that check.
    auto it = backend->stored().find(key);
    if (it == backend->stored().end()) return std::nullopt;
    // std::get throws when the entry holds another type, so a switch saved as a float fails the
    // test instead of passing for a missing key.
    return std::get<std::int32_t>(it->second);
  }
};

TEST_F(SwitchesTest, DisableEnableObjectHidesSavesAtOnceAndRestoresAtTheNextStart) {
  GameObject& fps = object("Fps");
  Button& b = button();
  auto& d = add<DisableEnableObject>(object("Switch"));
  d.objectToToggle = &fps;
  d.toggleButton = &b;
  frames(1);
  EXPECT_TRUE(fps.activeSelf()) << "never written: the scene's visibility";
  EXPECT_TRUE(b.click());
  EXPECT_FALSE(fps.activeSelf());
  EXPECT_EQ(onDisk("ObjectEnabled"), 0) << "forced save";
  EXPECT_TRUE(b.click());
  EXPECT_TRUE(fps.activeSelf());
  EXPECT_EQ(onDisk("ObjectEnabled"), 1);
  // The three clicks store 0, 1 and 0 in turn. Ending on 0 matters: the part below needs a hidden
  // state to restore, since a stored 1 would look the same as a key never written.
  b.click();

  // The next start: hidden before the first frame.
  GameObject& again = object("Fps");
  // A new component on the same engine plays the next start. It gets no button, so restoring the
  // state must work without one.
  auto& d2 = add<DisableEnableObject>(object("Switch"));
  d2.objectToToggle = &again;
  frames(1);
  EXPECT_FALSE(again.activeSelf());
}

TEST_F(SwitchesTest, DisableEnableObjectKeepsTheScenesListenersAndShowsAStoredOne) {
  // The stored 1 contradicts the object's inactive state in the scene, so only the stored value
  // can explain a visible object after the first frame.
  prefs().setInt("FpsVisivel", 1);
  GameObject& fps = object("Fps");
  fps.setActive(false);
  Button& b = button();
  int sceneClicks = 0;
  b.onClick().addListener([&] { ++sceneClicks; });
  auto& d = add<DisableEnableObject>(object("Switch"));
  d.objectToToggle = &fps;
  d.toggleButton = &b;
  d.playerPrefsKey = "FpsVisivel";
  frames(1);
  EXPECT_TRUE(fps.activeSelf());
  b.click();
  EXPECT_EQ(sceneClicks, 1);
  EXPECT_FALSE(fps.activeSelf());
  EXPECT_EQ(onDisk("FpsVisivel"), 0);
  // With a key of its own the component must leave the default one alone, or two switches in a
  // scene would overwrite each other.
  EXPECT_FALSE(onDisk("ObjectEnabled"));
}

TEST_F(SwitchesTest, DisableEnableObjectsSwitchesEachPairOnItsOwn) {
  prefs().setInt("B", 0);
  GameObject& a = object("A");
  GameObject& bObj = object("B");
  GameObject& c = object("C");
  c.setActive(false);
  Button& ba = button("BA");
  Button& bb = button("BB");
  Button& bc = button("BC");
  auto& d = add<DisableEnableObjects>(object("Switches"));
  // A, B and C cover the three starts: active and never written, stored 0, inactive and never
  // written. The last two must both end hidden, for different reasons.
  d.objectToggleInfos = {{&a, "A", &ba}, {&bObj, "B", &bb}, {&c, "C", &bc}};
  frames(1);
  EXPECT_TRUE(a.activeSelf());
  EXPECT_FALSE(bObj.activeSelf()) << "stored 0";
  EXPECT_FALSE(c.activeSelf()) << "never written";
  bb.click();
  EXPECT_TRUE(bObj.activeSelf());
  EXPECT_TRUE(a.activeSelf());
  EXPECT_EQ(onDisk("B"), 1);
  // Starting up does not write: A was neither clicked nor stored before, so its key is still
  // absent after B was saved.
  EXPECT_FALSE(onDisk("A"));
  bc.click();
  EXPECT_TRUE(c.activeSelf());
  EXPECT_EQ(onDisk("C"), 1);
  ba.click();
  EXPECT_FALSE(a.activeSelf());
  EXPECT_EQ(onDisk("A"), 0);
}

TEST_F(SwitchesTest, SaveActivationStateRestoresAndStoresOnQuitWithASave) {
  GameObject& o = object("Retrovisor");
  add<SaveActivationState>(o);
  frames(1);
  EXPECT_TRUE(o.activeSelf()) << "missing reads as 1";
  // No earlier step here asks for a save, so the 1 found afterwards was written on the way out. It
  // is read from the backend, which outlives the shutdown.
  engine->shutdown();
  EXPECT_EQ(onDisk("gameObjectActivationState"), 1);
}

TEST_F(SwitchesTest, SaveActivationStateHidesItsObjectWhenZeroIsStored) {
  prefs().setInt("gameObjectActivationState", 0);
  GameObject& o = object("Retrovisor");
  add<SaveActivationState>(o);
  GameObject& other = object("Outro");
  add<SaveActivationState>(other);  // the key is shared
  frames(1);
  EXPECT_FALSE(o.activeSelf());
  EXPECT_FALSE(other.activeSelf());
}

TEST_F(SwitchesTest, ToggleScriptsStartsOffOnAFreshInstallAndRemembersWithoutForcing) {
  GameObject& holder = object("Scripts");
  auto& first = add<AtivarBotoes>(object("S1"));
  auto& second = add<AtivarTeste>(object("S2"));
  auto& t = add<ToggleScripts>(holder);
  t.scriptsToToggle = {&first, &second};
  frames(1);
  EXPECT_FALSE(t.toggleState);
  EXPECT_FALSE(first.enabled());
  EXPECT_FALSE(second.enabled());
  call(t, "Toggle");
  EXPECT_TRUE(first.enabled());
  EXPECT_TRUE(second.enabled());
  // The fallback of -1 lies outside the two stored values, so a key that was not written cannot
  // pass for off.
  EXPECT_EQ(prefs().getInt("toggleState", -1), 1);
  EXPECT_FALSE(onDisk("toggleState")) << "no forced save";
  call(t, "Toggle");
  EXPECT_FALSE(first.enabled());
  EXPECT_EQ(prefs().getInt("toggleState", -1), 0);

  // The second Toggle left 0 behind. Overwriting it with 1 gives the next component an on state to
  // read when it starts.
  prefs().setInt("toggleState", 1);
  auto& third = add<AtivarTeste>(object("S3"));
  // Switched off by hand, because a script that is already enabled would not show whether the
  // stored 1 was applied.
  third.setEnabled(false);
  auto& t2 = add<ToggleScripts>(object("Scripts2"));
  t2.scriptsToToggle = {&third};
  frames(1);
  EXPECT_TRUE(t2.toggleState);
  EXPECT_TRUE(third.enabled());
}

TEST_F(SwitchesTest, SpriteChangerAlternatesTheTwoPictures) {
  auto& library = ResourceLibrary::of(*engine);
  library.add("Liga", std::make_shared<Texture>(2, 2, "Liga"));
  library.add("Desliga", std::make_shared<Texture>(2, 2, "Desliga"));
  GameObject& o = object("Botao");
  Image& image = o.addComponent<Image>();
  // The object is off while the component is added, so both picture names are in place by the time
  // it is switched on and the component can first use them.
  o.setActive(false);
  auto& s = add<SpriteChanger>(o);
  s.firstSprite = "Liga";
  s.secondSprite = "Desliga";
  o.setActive(true);
  frames(1);
  EXPECT_EQ(image.sprite, library.texture("Liga"));
  call(s, "ChangeSprite");
  EXPECT_EQ(image.sprite, library.texture("Desliga"));
  EXPECT_TRUE(s.isSecondSprite);
  call(s, "ChangeSprite");
  EXPECT_EQ(image.sprite, library.texture("Liga"));
  EXPECT_FALSE(s.isSecondSprite);
}

TEST_F(SwitchesTest, AtivarBotoesFollowsTheOwnFlagOfItsLeaderEveryFrame) {
  GameObject& parent = object("Pai");
  GameObject& leader = object("Lider", &parent);
  GameObject& a = object("A");
  GameObject& b = object("B");
  b.setActive(false);
  auto& f = add<AtivarBotoes>(object("Seguidores"));
  f.objetoAtivador = &leader;
  f.objetosAtivados = {&a, &b};
  // B starts hidden and A visible, so one frame shows that followers are switched on as well as
  // left on.
  frames(1);
  EXPECT_TRUE(a.activeSelf());
  EXPECT_TRUE(b.activeSelf());
  leader.setActive(false);
  frames(1);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  leader.setActive(true);
  parent.setActive(false);  // its own flag counts, not its visibility
  frames(1);
  // The frame before had hidden A. It can only be back because the leader's own flag was read:
  // judged by visibility, the leader would count as off under its hidden parent and A would stay
  // hidden.
  EXPECT_TRUE(a.activeSelf());
}

TEST_F(SwitchesTest, OnClickDropsTheScenesListenersAndHidesOnlyWhatIsVisible) {
  GameObject& parent = object("Pai");
  GameObject& panel = object("Painel", &parent);
  Button& b = button();
  int sceneClicks = 0;
  // Added before the first frame, so it is in place when OnClick starts and has to be gone by the
  // first click. DisableEnableObject does the opposite and keeps such a listener.
  b.onClick().addListener([&] { ++sceneClicks; });
  auto& c = add<OnClick>(object("OnClick"));
  c.botao1 = &b;
  c.objeto1 = &panel;
  frames(1);
  b.click();
  EXPECT_EQ(sceneClicks, 0);
  EXPECT_FALSE(panel.activeSelf());
  b.click();
  EXPECT_TRUE(panel.activeSelf());
  // Switched on inside a hidden parent: not visible, so it is set active
  // again and nothing changes.
  parent.setActive(false);
  // Called by name instead of through the button, so the outcome depends on the panel and its
  // parent alone.
  call(c, "Funcao1");
  EXPECT_TRUE(panel.activeSelf());
  parent.setActive(true);
  call(c, "Funcao1");
  EXPECT_FALSE(panel.activeSelf());
}

TEST_F(SwitchesTest, AtivarTesteHides) {
  GameObject& o = object("Painel");
  auto& a = add<AtivarTeste>(object("Fechar"));
  a.objetoAtivar = &o;
  call(a, "AtivarObjeto");
  EXPECT_FALSE(o.activeSelf());
  // Repeating the call separates hiding from toggling: a toggle would bring the panel back here.
  call(a, "AtivarObjeto");
  EXPECT_FALSE(o.activeSelf());
}

TEST_F(SwitchesTest, RotateObjectTurnsAboutTheChosenOwnAxis) {
  struct Case {
    RotateObject::Axis axis;
    glm::vec3 localAxis;
  };
  for (const Case& c : {Case{RotateObject::Axis::X, {1, 0, 0}}, Case{RotateObject::Axis::Y, {0, 1, 0}},
                        Case{RotateObject::Axis::Z, {0, 0, 1}}}) {
    GameObject& o = object("Roda");
    o.transform().setLocalEulerAngles({0, 0, 30});  // its own axes differ from the world's
    const glm::quat before = o.transform().localRotation();
    auto& r = add<RotateObject>(o);
    r.axis = c.axis;
    // At 1.5 degrees a frame, the tolerance of 0.5 below is a third of one step, so a single frame
    // too many or too few is noticed.
    frames(60);  // one second at the default 90 degrees per second
    // Taking the starting rotation off from the left leaves the turn in the object's own axes. A
    // turn about the world's X would come out as (0.87, -0.5, 0) after the 30 degree tilt, and its
    // dot product with {1, 0, 0} would miss 1 by far. The Z case cannot tell the two apart, as the
    // tilt itself is about Z.
    const glm::quat turn = glm::inverse(before) * o.transform().localRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 90.f, 0.5f);
    EXPECT_NEAR(glm::dot(glm::axis(turn), c.localAxis), 1.f, 1e-3f);
  }
  GameObject& o = object("Parado");
  auto& r = add<RotateObject>(o);
  r.axis = static_cast<RotateObject::Axis>(3);
  // At the default speed ten frames would turn the object by 15 degrees, so an angle of zero means
  // that the value 3 selects no axis at all.
  frames(10);
  EXPECT_NEAR(glm::angle(o.transform().localRotation()), 0.f, 1e-6f);
}

TEST_F(SwitchesTest, RotationOverwritesTheAngleAboutTheDepthAxis) {
  GameObject& o = object("Icone");
  auto& r = add<Rotation>(o);
  r.RotationSpeed = 180;
  r.ClockwiseRotation = true;
  // Half a second at 180 degrees per second is 90, and clockwise counts downwards, hence -90.
  frames(30);
  EXPECT_NEAR(r.rotY, -90.f, 1e-3f);
  // Angles set from outside do not last: the next frame writes the whole rotation from rotY, which
  // puts X and Y back to 0.
  o.transform().setEulerAngles({10, 20, 0});
  frames(1);
  const glm::vec3 e = o.transform().eulerAngles();
  EXPECT_NEAR(e.x, 0.f, 1e-3f);
  EXPECT_NEAR(e.y, 0.f, 1e-3f);
  // One more frame takes 3 degrees off -90. The modulo brings -93 and 267, the same angle, to one
  // value before comparing.
  EXPECT_NEAR(glm::mod(e.z, 360.f), 360.f - 93.f, 1e-2f);
  // Turning the other way continues from the running angle: -93 plus 3 is -90 again.
  r.ClockwiseRotation = false;
  frames(1);
  EXPECT_NEAR(r.rotY, -90.f, 1e-3f);
}

}  // namespace
}  // namespace boleia::test
