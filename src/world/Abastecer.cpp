#include "world/Abastecer.hpp"

#include "packages/vehicle/VehicleController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/format/NumberFormat.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Label.hpp"
#include "state/Wallet.hpp"
#include "world/FuelTank.hpp"

namespace boleia {

BOLEIA_COMPONENT(Abastecer) {
  t.field("veh", &Abastecer::veh);
  t.field("panelA", &Abastecer::panelA);
  t.field("panelB", &Abastecer::panelB);
  t.field("gasValue", &Abastecer::gasValue);
  t.field("refillSpeed", &Abastecer::refillSpeed);
  t.field("btn", &Abastecer::btn);
  t.field("btn2", &Abastecer::btn2);
  t.field("sair", &Abastecer::sair);
  t.field("text", &Abastecer::text);
  t.field("a", &Abastecer::a);
  t.field("b", &Abastecer::b);
  t.field("c", &Abastecer::c);
  t.field("noFuel", &Abastecer::noFuel);
  t.op("NoFuel", &Abastecer::NoFuel);
  t.op("Anuncio", &Abastecer::Anuncio);
}

namespace {
void show(Button* b, bool on) {
  if (b) b->gameObject().setActive(on);
}
}  // namespace

void Abastecer::onEnable() {
  // Each button is bound once, the first time this is enabled with it set.
  const ComponentRef<Abastecer> self(this);
  const auto bind = [&](const ComponentRef<Button>& ref, bool& bound, void (Abastecer::*op)()) {
    Button* x = ref.get();
    if (!x || bound) return;
    // Without this flag a second enabling would add a second listener, and one press would charge
    // twice.
    bound = true;
    x->onClick().addListener([self, op] {
      if (Abastecer* s = self.get()) (s->*op)();
    });
  };
  bind(btn, bound_[0], &Abastecer::Click);
  bind(btn2, bound_[1], &Abastecer::Exit);
  bind(sair, bound_[2], &Abastecer::Exit);
}

// Missing fuel times unit price: capacity 400, fuel 150 and gasValue 6 give 250 * 6 = 1500.
float Abastecer::GasolinaPreco() const {
  const VehicleController* v = veh.get();
  return v ? (v->fuelCapacity - v->fuel) * gasValue : 0.f;
}

std::string Abastecer::GasolinaPrecoText() const {
  return "TANQUE COMPLETO R$" + numberFormatter(engine().services()).fixed2(GasolinaPreco());
}

void Abastecer::setCanvas(bool on) {
  if (auto* canvas = gameObject().getComponent<Canvas>()) canvas->setEnabled(on);
}

void Abastecer::setMessage(const std::string& s) {
  if (Label* l = text.get()) l->setText(s);
}

void Abastecer::Active(VehicleController* truck, float preco, float refSpd) {
  show(btn.get(), true);
  show(btn2.get(), false);
  veh = truck;
  if (GameObject* p = panelB.get()) p->setActive(false);
  gasValue = preco;
  refillSpeed = refSpd;
  if (Button* x = btn.get()) x->interactable = true;
  // The price text and Detect() both compute from veh and gasValue, so those must be set before
  // this point.
  setMessage(GasolinaPrecoText());
  if (truck) truck->canControl = false;
  setCanvas(true);
  // Runs last because it may replace the price text and disable the button that was enabled above.
  Detect();
}

void Abastecer::Detect() {
  if (!Wallet::of(engine()).canPay(GasolinaPreco())) {
    setMessage(a);
    if (Button* x = btn.get()) x->interactable = false;
  }
}

void Abastecer::Click() {
  if (!veh.get() || filling_) return;
  Wallet& wallet = Wallet::of(engine());
  // The button is off when the balance was short as the panel opened; a
  // balance that fell since (a toll on the way) buys nothing either.
  if (!wallet.canPay(GasolinaPreco())) {
    Detect();
    return;
  }
  startSequence(Encher());
  // What is still missing after the first litres went in; a tank that the
  // last step of a fill took past full costs nothing.
  const float price = GasolinaPreco();
  if (price > 0.f) wallet.pay(price, "fuel at the pump");
}

Sequence Abastecer::Encher() {
  // Cleared also when the fill is stopped with its object.
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
  } running(filling_);
  if (Button* x = btn.get()) x->interactable = false;
  setMessage(b);
  show(btn.get(), false);
  for (;;) {
    VehicleController* v = veh.get();
    if (!v) co_return;
    if (!tankFull(*v)) {
      v->fuel += refillSpeed * engine().time().deltaTime();
      co_await wait::nextFrame();
      continue;
    }
    setMessage(c);
    show(btn.get(), false);
    show(btn2.get(), true);
    co_return;
  }
}

void Abastecer::Exit() {
  // Without a truck handed over there is no control to give back; the
  // interface still closes.
  if (VehicleController* v = veh.get()) v->canControl = true;
  // Lets NoFuel() open the panel again; until then its repeated calls do nothing.
  noFuel = false;
  setCanvas(false);
}

void Abastecer::NoFuel() {
  if (noFuel) return;
  noFuel = true;
  EnablePanelB();
}

void Abastecer::EnablePanelB() {
  setCanvas(true);
  if (GameObject* p = panelB.get()) p->setActive(true);
  if (GameObject* p = panelA.get()) p->setActive(false);
}

void Abastecer::Anuncio() {
  // Only for a truck handed over by a pump: without one nothing is charged
  // or filled, and the interface closes.
  if (veh.get()) {
    Wallet::of(engine()).charge(500.f, "emergency refill at the pump");
    startSequence(BBB(veh));
  }
  Exit();
}

Sequence Abastecer::BBB(ComponentRef<VehicleController> truck) {
  for (;;) {
    VehicleController* v = truck.get();
    if (!v || tankFull(*v)) co_return;
    v->fuel += 5.f * engine().time().deltaTime();
    co_await wait::nextFrame();
  }
}

}  // namespace boleia
