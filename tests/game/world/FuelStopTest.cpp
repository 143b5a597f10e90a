#include <gtest/gtest.h>

#include "WorldFixture.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include "packages/vehicle/VehicleRegistry.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SoundSynth.hpp"
#include "platform/resources/ResourceLibrary.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Label.hpp"
#include "state/DataGame.hpp"
#include "world/Abastecer.hpp"
#include "world/FuelPumpSound.hpp"
#include "world/GasPoint.hpp"

namespace boleia::test {
namespace {

class FuelStop : public WorldFixture {
 protected:
  // The interface: canvas, both faces, three buttons and the message line.
  Abastecer& interfaceUi() {
    GameObject& o = object("InterfaceAbastecer");
    canvas = &o.addComponent<Canvas>();
    canvas->setEnabled(false);
    auto& ui = add<Abastecer>(o);
    ui.panelA = &object("PainelA");
    ui.panelB = &object("PainelB");
    fill = &object("Encher").addComponent<Button>();
    done = &object("Pronto").addComponent<Button>();
    exit = &object("Sair").addComponent<Button>();
    message = &object("Mensagem").addComponent<TextLabel>();
    ui.btn = fill;
    ui.btn2 = done;
    ui.sair = exit;
    ui.text = message;
    ui.a = "SALDO INSUFICIENTE";
    ui.b = "ABASTECENDO";
    ui.c = "PRONTO";
    ui.setEnabled(false);  // enabled again with its buttons set, as a scene starts it
    ui.setEnabled(true);
    return ui;
  }
  // A floating "Player" truck whose "Center" child sits at its origin.
  VehicleController& truck(glm::vec3 pos, float fuel, float capacity) {
    GameObject& o = mover("Caminhao", "Player", pos);
    object("Center", &o);
    auto& v = add<VehicleController>(o);
    v.fuel = fuel;
    v.fuelCapacity = capacity;
    return v;
  }
  Canvas* canvas = nullptr;
  Button *fill = nullptr, *done = nullptr, *exit = nullptr;
  TextLabel* message = nullptr;
};

TEST_F(FuelStop, ServesAtExactlyOneUnitThenFillsTakesTheMoneyAndGivesControlBack) {
  interfaceUi();
  GameObject& pump = zoneAt({0, 0, 0}, glm::vec3(6.f));
  auto& gp = add<GasPoint>(pump);
  gp.preco = 2.f;
  gp.reffilSpeed = 50.f;
  VehicleController& v = truck({1.01f, 0, 0}, 100.f, 200.f);
  DataGame::Result = 1000.f;
  settle();
  EXPECT_FALSE(gp.stayInSp);  // 1.01 away: not yet
  EXPECT_FALSE(canvas->enabled());
  v.transform().setPosition({1.0f, 0, 0});
  settle();
  EXPECT_TRUE(gp.stayInSp);
  EXPECT_TRUE(canvas->enabled());
  EXPECT_FALSE(v.canControl);
  EXPECT_EQ(message->text(), "TANQUE COMPLETO R$200,00");
  EXPECT_TRUE(fill->interactable);
  EXPECT_EQ(v.rigidBody()->constraints, kFreezeAll);  // held for a second
  seconds(1.1);
  EXPECT_EQ(v.rigidBody()->constraints, kConstraintsNone);

  // Pay: the debit follows the first increment. A second press in the same
  // frame (two quick clicks) takes nothing.
  fill->onClick().invoke();
  fill->onClick().invoke();
  const float first = 50.f * static_cast<float>(kFrame);
  EXPECT_NEAR(DataGame::Result, 1000.f - (200.f - 100.f - first) * 2.f, 0.01f);
  EXPECT_EQ(message->text(), "ABASTECENDO");
  // Exit during the fill: control back, interface hidden, fuel keeps rising.
  exit->onClick().invoke();
  EXPECT_TRUE(v.canControl);
  EXPECT_FALSE(canvas->enabled());
  seconds(3.0);
  EXPECT_GE(v.fuel, 200.f - 0.2f);
  EXPECT_LT(v.fuel, 200.f - 0.2f + 50.f * static_cast<float>(kFrame) + 1e-3f);
  EXPECT_EQ(message->text(), "PRONTO");
  EXPECT_TRUE(done->gameObject().activeSelf());
  // Still in the zone: no second hand-over until a "Truck" collider leaves.
  settle();
  EXPECT_FALSE(canvas->enabled());
}

// The pump is heard at the truck from the paid fill's start to the full tank.
TEST_F(FuelStop, ThePumpIsHeardWhileItFills) {
  Abastecer& ui = interfaceUi();
  GameObject& pump = zoneAt({0, 0, 0}, glm::vec3(6.f));
  auto& gp = add<GasPoint>(pump);
  gp.preco = 2.f;
  gp.reffilSpeed = 50.f;
  VehicleController& v = truck({1.0f, 0, 0}, 100.f, 200.f);  // two seconds to fill
  GameObject& bomba = object("Bomba", &v.gameObject());
  auto& source = bomba.addComponent<AudioSource>();
  source.setClip(synth::fuelPump());
  auto& sound = add<FuelPumpSound>(bomba);
  sound.station = &ui;
  DataGame::Result = 1000.f;
  settle();
  seconds(1.1);
  EXPECT_FALSE(sound.running);
  EXPECT_FALSE(source.isPlaying());
  fill->onClick().invoke();
  frames(2);
  EXPECT_TRUE(sound.running);
  EXPECT_TRUE(source.isPlaying());
  seconds(1.5);  // past the clip's second: it loops
  EXPECT_TRUE(source.isPlaying());
  seconds(1.0);  // full
  EXPECT_GE(v.fuel, 199.8f);
  EXPECT_FALSE(sound.running);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(FuelStop, ShortBalanceDisablesFillAndNoInterfaceIsLogged) {
  Abastecer& ui = interfaceUi();
  VehicleController& v = truck({30, 0, 0}, 0.f, 100.f);
  DataGame::Result = 99.99f;
  ui.Active(&v, 1.f, 10.f);
  EXPECT_EQ(message->text(), "SALDO INSUFICIENTE");
  EXPECT_FALSE(fill->interactable);
  DataGame::Result = 100.f;  // exactly the price can pay
  ui.Active(&v, 1.f, 10.f);
  EXPECT_TRUE(fill->interactable);
  EXPECT_EQ(message->text(), "TANQUE COMPLETO R$100,00");
}

TEST_F(FuelStop, EmergencyRefillNeedsAHandedOverTruck) {
  Abastecer& ui = interfaceUi();
  DataGame::Result = 0.f;
  // No truck handed over: nothing charged, nothing filled, the interface closes.
  canvas->setEnabled(true);
  call(ui, "Anuncio");
  EXPECT_EQ(DataGame::Result, 0.f);
  EXPECT_FALSE(canvas->enabled());
  call(ui, "NoFuel");
  EXPECT_TRUE(canvas->enabled());
  EXPECT_TRUE(ui.noFuel);
  exit->onClick().invoke();  // Exit with no truck still hides the interface
  EXPECT_FALSE(canvas->enabled());
  EXPECT_FALSE(ui.noFuel);

  VehicleController& v = truck({30, 0, 0}, 0.f, 400.f);
  ui.Active(&v, 1.f, 10.f);
  call(ui, "Anuncio");
  EXPECT_EQ(DataGame::Result, -500.f);
  EXPECT_TRUE(v.canControl);
  seconds(1.0);
  EXPECT_NEAR(v.fuel, 5.f, 0.2f);  // 5 litres a second
}

TEST_F(FuelStop, WithoutAnInterfaceTheStopLogsHoldsTheTruckAndStaysEngaged) {
  auto& gp = add<GasPoint>(zoneAt({0, 0, 0}, glm::vec3(6.f)));
  VehicleController& v = truck({0.5f, 0, 0}, 10.f, 100.f);
  settle();
  EXPECT_TRUE(gp.stayInSp);
  EXPECT_EQ(v.rigidBody()->constraints, kFreezeAll);
  EXPECT_TRUE(v.canControl);
  int found = 0;
  for (const LogLine& l : engine->log().captured())
    found += l.text.find("Não foi encontrado um objeto Abastecer na cena.") != std::string::npos;
  EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace boleia::test
