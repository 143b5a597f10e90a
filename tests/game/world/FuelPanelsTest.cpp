#include <gtest/gtest.h>

#include <string>

#include "WorldFixture.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"
#include "state/DataGame.hpp"
#include "world/FuelDisplay.hpp"
#include "world/FuelEmergencyUI.hpp"
#include "world/FuelStationUI.hpp"
#include "world/FuelWarning.hpp"

namespace boleia::test {
namespace {

class FuelPanels : public WorldFixture {
 protected:
  // A floating truck (no wheels) with the given tank.
  VehicleController& truck(float fuel, float capacity, glm::vec3 pos = {30, 0, 0}) {
    // The default position, 30 units along X, is far outside a zone of size 4 at the origin, so a
    // truck enters only when a test moves it.
    GameObject& o = mover("Caminhao", "Truck", pos);
    auto& v = add<VehicleController>(o);
    v.fuel = fuel;
    v.fuelCapacity = capacity;
    return v;
  }
  TextLabel& label(std::string name) { return object(std::move(name)).addComponent<TextLabel>(); }
};

struct Station {
  FuelStationUI* ui;
  GameObject* canvas;
  TextLabel *fuel, *cost, *result;
  Button* button;
};

TEST_F(FuelPanels, StationOpensOnATruckAndFillsFullPartlyOrNotAtAll) {
  GameObject& canvas = panel("CanvasPosto");
  canvas.setActive(false);
  auto& ui = add<FuelStationUI>(zoneAt({0, 0, 0}));
  ui.fuelCanvas = &canvas;
  auto& fuel = label("Diesel");
  auto& cost = label("Valor");
  auto& result = label("Resultado");
  auto& button = object("Encher").addComponent<Button>();
  ui.fuelText = &fuel;
  ui.costText = &cost;
  ui.filledUpText = &result;
  ui.fillUpButton = &button;
  VehicleController& v = truck(0.f, 100.f);
  settle();
  ui.FillUp();  // nothing entered yet: no truck, nothing happens
  EXPECT_FALSE(canvas.activeSelf());

  v.transform().setPosition({0, 0, 0});
  settle();
  EXPECT_TRUE(canvas.activeSelf());
  EXPECT_EQ(ui.targetVehicle.get(), &v);
  EXPECT_EQ(fuel.text(), "DIESEL NO TANQUE: 0,00L / 100,00L");
  EXPECT_EQ(cost.text(), "VALOR PARA ENCHER: R$100,00");

  // Half the money: 50 of the 100 litres, balance exactly 0.
  DataGame::Result = 50.f;
  call(ui, "FillUp");
  EXPECT_FLOAT_EQ(v.fuel, 50.f);
  EXPECT_EQ(DataGame::Result, 0.f);
  EXPECT_EQ(result.text(),
            "NÃO FOI POSSÍVEL ENCHER O TANQUE COMPLETAMENTE. FORAM ABASTECIDOS:50,00 litros. Valor: 50,00");
  EXPECT_TRUE(result.gameObject().activeSelf());
  // No money: nothing bought.
  call(ui, "FillUp");
  EXPECT_EQ(result.text(), "DINHEIRO INSUFICIENTE");
  EXPECT_FLOAT_EQ(v.fuel, 50.f);
  // Exactly the cost: full tank, balance 0.
  DataGame::Result = 50.f;
  call(ui, "FillUp");
  EXPECT_FLOAT_EQ(v.fuel, 100.f);
  EXPECT_EQ(DataGame::Result, 0.f);
  EXPECT_EQ(result.text(), "ABASTECIDO COM SUCESSO! VALOR: R$50,00");
  frames(1);
  EXPECT_EQ(fuel.text(), "TANQUE CHEIO!");
  EXPECT_EQ(cost.text(), "");
  EXPECT_FALSE(button.interactable);
  // Three seconds after the presses the panel and the message close, the truck still inside.
  seconds(3.1);
  EXPECT_FALSE(canvas.activeSelf());
  EXPECT_FALSE(result.gameObject().activeSelf());
}

// Half of a 400 litre tank is 200 litres, charged at one unit each: 10 - 200 leaves a balance of
// -190. The canvas follows the tank, shown while it is empty and hidden a frame after the refill.
TEST_F(FuelPanels, EmergencyMirrorsAnEmptyTankAndSellsHalfATank) {
  GameObject& canvas = panel("CanvasEmergencia");
  auto& ui = add<FuelEmergencyUI>(object("Emergencia"));
  ui.fuelEmergencyCanvas = &canvas;
  VehicleController& v = truck(0.f, 400.f);
  ui.targetVehicle = &v;
  DataGame::Result = 10.f;
  frames(1);
  EXPECT_TRUE(canvas.activeSelf());
  EXPECT_FALSE(v.engineRunning);
  call(ui, "EmergencyFillUp");
  EXPECT_FLOAT_EQ(v.fuel, 200.f);
  EXPECT_FLOAT_EQ(DataGame::Result, -190.f);  // no balance check
  frames(1);
  EXPECT_FALSE(canvas.activeSelf());
  EXPECT_FALSE(v.engineRunning);  // not restarted here
  call(ui, "EmergencyFillUp");    // half or more: nothing
  EXPECT_FLOAT_EQ(v.fuel, 200.f);
  EXPECT_FLOAT_EQ(DataGame::Result, -190.f);
}

// A station panel with a truck inside it.
struct OpenStation {
  FuelStationUI* ui;
  TextLabel *fuel, *cost;
  Button* button;
  VehicleController* truck;
};

class StationPanel : public FuelPanels {
 protected:
  OpenStation open(float fuel, float capacity) {
    auto& ui = add<FuelStationUI>(zoneAt({0, 0, 0}));
    ui.fuelCanvas = &panel("CanvasPosto");
    OpenStation s{&ui, &label("Diesel"), &label("Valor"), &object("Encher").addComponent<Button>(),
                  &truck(fuel, capacity, {0, 0, 0})};
    ui.fuelText = s.fuel;
    ui.costText = s.cost;
    ui.filledUpText = &label("Resultado");
    ui.fillUpButton = s.button;
    settle();
    return s;
  }
};

// What the pump leaves (it stops 0.2 litres short) is a full tank here too:
// the panel says so as soon as the tank changes and a press sells nothing.
TEST_F(StationPanel, AfterAFillAtThePumpTheTankIsFullAndCostsNothing) {
  OpenStation s = open(360.f, 400.f);
  EXPECT_EQ(s.fuel->text(), "DIESEL NO TANQUE: 360,00L / 400,00L");
  EXPECT_EQ(s.cost->text(), "VALOR PARA ENCHER: R$40,00");
  s.truck->fuel = 399.85f;  // the pump's fill ended
  frames(1);
  EXPECT_EQ(s.fuel->text(), "TANQUE CHEIO!");
  EXPECT_EQ(s.cost->text(), "");
  EXPECT_FALSE(s.button->interactable);
  DataGame::Result = 100.f;
  call(*s.ui, "FillUp");
  EXPECT_EQ(DataGame::Result, 100.f);
  EXPECT_FLOAT_EQ(s.truck->fuel, 399.85f);
  s.truck->fuel = 400.3f;  // the pump's last step went past the brim: no money back
  call(*s.ui, "FillUp");
  EXPECT_EQ(DataGame::Result, 100.f);
  s.truck->fuel = 399.7f;  // driven a little: no longer full
  frames(1);
  EXPECT_EQ(s.cost->text(), "VALOR PARA ENCHER: R$0,30");
  EXPECT_TRUE(s.button->interactable);
}

class StationPanelEnglish : public StationPanel {
 protected:
  std::string culture() override { return "en-US"; }
};

TEST_F(StationPanelEnglish, TwoDecimalsTakeTheCulturesMark) {
  OpenStation s = open(12.5f, 400.f);
  EXPECT_EQ(s.fuel->text(), "DIESEL NO TANQUE: 12.50L / 400.00L");
  EXPECT_EQ(s.cost->text(), "VALOR PARA ENCHER: R$387.50");
}

// 100 of 400 litres gives 100 / 400 = 0.25.
TEST_F(FuelPanels, GaugeShowsTheFillFraction) {
  auto& slider = object("Medidor").addComponent<Slider>();
  auto& gauge = add<FuelDisplay>(object("Painel"));
  gauge.fuelSlider = &slider;
  VehicleController& v = truck(100.f, 400.f);
  gauge.targetVehicle = &v;
  frames(1);
  EXPECT_FLOAT_EQ(slider.value(), 0.25f);
}

// Below the threshold the gauge turns red and the lamp blinks (lit first,
// half a second lit and half dark); at or above it, or paused, not.
TEST_F(FuelPanels, LowFuelTurnsTheGaugeRedAndBlinksTheLampUntilRefilled) {
  auto& slider = object("Medidor").addComponent<Slider>();
  GameObject& lamp = object("Reserva");
  auto& warning = add<FuelWarning>(object("Painel"));
  VehicleController& v = truck(60.f, 400.f);  // exactly 15%: not yet low
  warning.targetVehicle = &v;
  warning.fuelSlider = &slider;
  warning.lamp = &lamp;
  frames(1);
  EXPECT_FALSE(warning.low);
  EXPECT_FALSE(lamp.activeSelf());
  EXPECT_EQ(slider.fillColor, Color::clear());

  v.fuel = 59.f;
  struct Step {
    float seconds;
    bool lit;
  };
  const Step steps[] = {{0.1f, true}, {0.3f, true}, {0.2f, false}, {0.3f, false}, {0.2f, true}};
  for (const Step& st : steps) {
    engine->frame(st.seconds);
    EXPECT_TRUE(warning.low);
    EXPECT_EQ(warning.lampLit, st.lit) << "after " << warning.blinkClock;
    EXPECT_EQ(lamp.activeSelf(), st.lit);
    EXPECT_EQ(slider.fillColor, warning.lowColor);
  }
  // Paused, the lamp holds its state.
  engine->time().setTimeScale(0.f);
  for (int i = 0; i < 5; ++i) engine->frame(0.3);
  EXPECT_TRUE(lamp.activeSelf());
  engine->time().setTimeScale(1.f);

  v.fuel = 400.f;
  frames(1);
  EXPECT_FALSE(warning.low);
  EXPECT_FALSE(lamp.activeSelf());
  EXPECT_EQ(slider.fillColor, Color::clear());
}

}  // namespace
}  // namespace boleia::test
