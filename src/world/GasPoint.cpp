/*
 * Opens the Abastecer dialog for a vehicle that has pulled up close to this point. onZoneStay()
 * checks the position and sets stayInSp, which blocks further openings until onZoneExit() clears
 * it, while Stop() holds the vehicle's body for one second.
 */
#include "world/GasPoint.hpp"

#include "packages/vehicle/VehicleController.hpp"
#include "packages/vehicle/VehicleRegistry.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "world/Abastecer.hpp"

namespace boleia {

BOLEIA_COMPONENT(GasPoint) {
  t.field("preco", &GasPoint::preco);
  t.field("reffilSpeed", &GasPoint::reffilSpeed);
  t.field("stayInSp", &GasPoint::stayInSp);
}

void GasPoint::onZoneStay(Collider& other) {
  GameObject& o = other.gameObject();
  if (o.tag() != "Player" || stayInSp) return;
  const GameObject* center = nullptr;
  // Only direct children are searched; without a \"Center\" child the vehicle is ignored.
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (o.child(i)->name() == "Center") {
      center = o.child(i);
      break;
    }
  if (!center) return;
  if (glm::distance(center->transform().position(), transform().position()) > 1.0f) return;
  // Set before anything else because this callback repeats; otherwise each call would start
  // another Stop().
  stayInSp = true;
  startSequence(Stop());
  Abastecer* ui = nullptr;
  engine().forEachObject([&](GameObject& g) {
    if (!ui)
      if (auto* x = g.getComponent<Abastecer>()) ui = x;
  });
  if (!ui) {
    engine().log().error("Não foi encontrado um objeto Abastecer na cena.");
    return;
  }
  // Enabling comes before Active() because Abastecer binds its buttons in onEnable().
  ui->setEnabled(true);
  if (auto* v = o.getComponent<VehicleController>()) ui->Active(v, preco, reffilSpeed);
}

void GasPoint::onZoneExit(Collider& other) {
  if (other.gameObject().tag() == "Truck") stayInSp = false;
}

Sequence GasPoint::Stop() {
  VehicleController* v = VehicleRegistry::of(engine()).activePlayerVehicle();
  // Kept across the wait, so the body that was frozen is the one released even if the active
  // vehicle changes.
  const ComponentRef<RigidBody> body(v ? v->rigidBody() : nullptr);
  if (RigidBody* rb = body.get()) rb->freezeAll();
  co_await wait::seconds(1.f);
  if (RigidBody* rb = body.get()) rb->clearConstraints();
}

}  // namespace boleia
