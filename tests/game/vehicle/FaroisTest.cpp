// The truck's lights: the switch (button, key, remembered) and what the
// head, tail and reversing lamps show for the truck's inputs.

#include <gtest/gtest.h>

#include "game/GameFixture.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Input.hpp"
#include "platform/render/Material.hpp"
#include "platform/resources/ResourceLibrary.hpp"
#include "platform/ui/Button.hpp"
#include "vehicle/Farois.hpp"

namespace boleia::test {
namespace {

// Checks lampStates on its own, with no scene or truck. The switch alone decides the head lamps
// and a negative gear alone the reversing lamps, while the tail lamps take both switch and brakes,
// with braking winning. With the switch off and the brake at 0.6 they show Freio; with the switch
// on and the brake at 0.04 they stay at Acesa, so small pedal noise must not light them brightly.
TEST(LampStatesTest, TheSwitchTheBrakesAndTheGearDecideEachLamp) {
  struct Case {
    bool ligados;
    float freio, freioDeMao;
    int marcha;
    LampStates expected;
    // Printed with a failed check, because all rows share the same three expectations and the line
    // alone would not tell which row broke.
    const char* what;
  };
  const Case cases[] = {
      {false, 0.f, 0.f, 3, {false, Lanterna::Apagada, false}, "off, driving: all dark"},
      {true, 0.f, 0.f, 3, {true, Lanterna::Acesa, false}, "on: head lamps and dim tail lamps"},
      {true, 1.f, 0.f, 3, {true, Lanterna::Freio, false}, "braking: bright tail lamps"},
      {false, 0.6f, 0.f, 3, {false, Lanterna::Freio, false}, "the brake lamps light with the switch off"},
      {false, 0.5f, 0.f, 0, {false, Lanterna::Freio, false}, "held at a standstill"},
      {true, 0.f, 1.f, 0, {true, Lanterna::Freio, false}, "the handbrake brakes"},
      {true, 0.04f, 0.f, 5, {true, Lanterna::Acesa, false}, "a touch under the threshold is no braking"},
      {false, 0.f, 0.f, -1, {false, Lanterna::Apagada, true}, "reverse: the white lamps"},
      {true, 1.f, 0.f, -1, {true, Lanterna::Freio, true}, "braking in reverse"},
      {true, 0.f, 0.f, 0, {true, Lanterna::Acesa, false}, "neutral is not reverse"},
  };
  for (const Case& c : cases) {
    const LampStates s = lampStates(c.ligados, c.freio, c.freioDeMao, c.marcha);
    EXPECT_EQ(s.farol, c.expected.farol) << c.what;
    EXPECT_EQ(s.lanterna, c.expected.lanterna) << c.what;
    EXPECT_EQ(s.re, c.expected.re) << c.what;
  }
}

class FaroisTest : public GameFixture {
 protected:
  // The lamp materials come from the library, not from the truck, so a test can read them before a
  // truck exists and after it is gone. A failed ASSERT here keeps the test body from running on
  // null materials.
  void SetUp() override {
    GameFixture::SetUp();
    engine->createScene("Estrada", 0);
    ResourceLibrary& library = ResourceLibrary::of(*engine);
    head = library.material("FarolCaminhao");
    tail = library.material("LanternaCaminhao");
    reverse = library.material("LuzDeRe");
    ASSERT_TRUE(head && tail && reverse);
  }
  // The truck with its controller (no body: its readings are set by hand),
  // the lights and their button.
  Farois& truck() {
    // Each call builds a new truck and points vehicle and button at it, so drive() acts on the
    // latest one.
    GameObject& t = object("Caminhao");
    vehicle = &t.addComponent<VehicleController>();
    vehicle->isPlayer = false;
    button = &object("BotaoFarois").addComponent<Button>();
    Farois& f = add<Farois>(t);
    f.vehicle = vehicle;
    f.botao = button;
    return f;
  }
  // The controller's readings as its step leaves them.
  void drive(float brake, float handbrake, int gear) {
    vehicle->brake = brake;
    vehicle->handbrakeInput = handbrake;
    vehicle->gear = gear;
  }
  // The fallback of -1 keeps a material without the property from passing as a dark lamp, which
  // reads 0.
  float glow(const std::shared_ptr<Material>& m) const { return m->getFloat("_Brilho", -1.f); }

  std::shared_ptr<Material> head, tail, reverse;
  VehicleController* vehicle = nullptr;
  Button* button = nullptr;
};

TEST_F(FaroisTest, TheLampsAreDarkUntilSwitchedAndGlowAsTheTruckDoes) {
  EXPECT_EQ(glow(head), 0.f) << "the garage shows them dark";
  Farois& f = truck();
  // One frame lets the new components start before the readings are set.
  frames(1);
  drive(0.f, 0.f, 4);
  frames(1);
  EXPECT_EQ(glow(head), 0.f);
  EXPECT_EQ(glow(tail), 0.f);
  EXPECT_FALSE(button->latched);

  // The method is called by its name, so renaming it in the component breaks this test.
  call(f, "AlternarFarois");
  frames(1);
  EXPECT_TRUE(f.farolAceso);
  // The state is a plain number: 1 is lit dimly by the switch, 2 below is braking.
  EXPECT_EQ(f.lanternaEstado, 1);
  EXPECT_EQ(glow(head), f.brilhoFarol);
  EXPECT_EQ(glow(tail), f.brilhoLanterna);
  EXPECT_EQ(glow(reverse), 0.f);
  EXPECT_TRUE(button->latched) << "the button stays pushed in";

  // Brake and reverse together: the tail lamps must brighten while the white lamps light, neither
  // hiding the other.
  drive(1.f, 0.f, -1);
  frames(1);
  EXPECT_EQ(f.lanternaEstado, 2);
  EXPECT_GT(glow(tail), f.brilhoLanterna) << "brighter braking";
  EXPECT_TRUE(f.reAceso);
  EXPECT_EQ(glow(reverse), f.brilhoRe);

  // Leaving the scene: the shared lamps go dark for the next one.
  f.gameObject().setActive(false);
  // No frame runs between the deactivation and these checks, so the lamps must be darkened within
  // setActive itself.
  EXPECT_EQ(glow(head), 0.f);
  EXPECT_EQ(glow(tail), 0.f);
  EXPECT_EQ(glow(reverse), 0.f);
}

TEST_F(FaroisTest, TheKeySwitchesThemAndTheSwitchIsRemembered) {
  Farois& f = truck();
  frames(1);
  EXPECT_FALSE(f.ligados) << "off on a new game";
  // The key stays down for one frame and is let go before the next, which must switch the lights
  // exactly once.
  engine->input().press(Key::L);
  frames(1);
  engine->input().release(Key::L);
  frames(1);
  EXPECT_TRUE(f.ligados);
  // A fallback of -1 tells a stored value from one that was never written.
  EXPECT_EQ(prefs().getInt("FaroisLigados", -1), 1);

  // The next scene's truck starts with them on.
  engine->destroy(f.gameObject());
  // This frame lets the destruction finish before another truck drives the same materials. From
  // here on f must not be used.
  frames(1);
  Farois& again = truck();
  frames(1);
  EXPECT_TRUE(again.ligados);
  EXPECT_EQ(glow(head), again.brilhoFarol);
  // Switching off has to overwrite the remembered 1 with a 0, not merely darken the lamps.
  call(again, "SetFarois", Arg::boolean(false));
  frames(1);
  EXPECT_EQ(prefs().getInt("FaroisLigados", -1), 0);
  EXPECT_EQ(glow(head), 0.f);
}

}  // namespace
}  // namespace boleia::test
