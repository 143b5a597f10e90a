#pragma once
// The fuel purchase interface of a city scene: opened by a pump (`Active`)
// with the price of a full tank, it takes the money and fills the tank over
// time, and gives driving back on exit. Its second face sells the flat
// emergency refill.

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Sequence.hpp"

namespace boleia {

class Button;
class Label;
class VehicleController;

class Abastecer : public Component {
 public:
  ComponentRef<VehicleController> veh;
  ObjectRef<> panelA;
  ObjectRef<> panelB;
  float gasValue = 0.f;
  float refillSpeed = 0.f;
  ComponentRef<Button> btn;
  ComponentRef<Button> btn2;
  ComponentRef<Button> sair;
  ComponentRef<Label> text;
  std::string a, b, c;
  bool noFuel = false;

  void Active(VehicleController* truck, float preco, float refSpd);
  void NoFuel();
  void Anuncio();

  void onEnable() override;

  // A paid fill is running (the pump is heard meanwhile).
  bool filling() const { return filling_; }
  float GasolinaPreco() const;
  std::string GasolinaPrecoText() const;

 private:
  void EnablePanelB();
  void Exit();
  void Click();
  void Detect();
  void setCanvas(bool on);
  void setMessage(const std::string& s);
  Sequence Encher();
  Sequence BBB(ComponentRef<VehicleController> truck);
  bool bound_[3] = {false, false, false};
  // A paid fill is running: a second press takes nothing.
  bool filling_ = false;
};

}  // namespace boleia
