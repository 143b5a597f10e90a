/*
 * Switches the player between driving a truck and walking beside it. While driving, update()
 * offers the exit once the truck is slow enough; on foot it offers the entry near the door, or
 * puts the player back in the cab when the truck has moved too far from where it was parked.
 * Sair() and Entrar() do the change itself, and onFoot says which side is current and makes a
 * repeated call do nothing.
 */
#include "character/PortaDaCabine.hpp"

#include <cmath>

#include <glm/geometric.hpp>

#include "character/CharacterControl.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Input.hpp"
#include "platform/core/KeyBindings.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/core/Transform.hpp"
#include "vehicle/Handbrake.hpp"

namespace boleia {

BOLEIA_COMPONENT(PortaDaCabine) {
  t.field("vehicle", &PortaDaCabine::vehicle);
  t.field("handbrake", &PortaDaCabine::handbrake);
  t.field("character", &PortaDaCabine::character);
  t.field("chaseCamera", &PortaDaCabine::chaseCamera);
  t.field("drivingControls", &PortaDaCabine::drivingControls);
  t.field("footControls", &PortaDaCabine::footControls);
  t.field("exitButton", &PortaDaCabine::exitButton);
  t.field("enterButton", &PortaDaCabine::enterButton);
  t.field("door", &PortaDaCabine::door);
  t.field("reach", &PortaDaCabine::reach);
  t.field("stoppedSpeed", &PortaDaCabine::stoppedSpeed);
  t.field("leftBehind", &PortaDaCabine::leftBehind);
  t.field("onFoot", &PortaDaCabine::onFoot);
  t.op("Sair", &PortaDaCabine::Sair);
  t.op("Entrar", &PortaDaCabine::Entrar);
}

namespace {
// Called every frame from update(), so it acts only when the object's own flag differs.
void show(const ObjectRef<>& object, bool visible) {
  if (GameObject* o = object.get(); o && o->activeSelf() != visible) o->setActive(visible);
}
}  // namespace

// Brings the scene in line with the starting value of onFoot; the enter button waits for update()
// to find the character near the door.
void PortaDaCabine::start() {
  show(character, onFoot);
  show(footControls, onFoot);
  show(enterButton, false);
}

// `door` is a point in the truck's local space, so the place follows the truck as it moves and
// turns.
glm::vec3 PortaDaCabine::doorPlace() const {
  const VehicleController* v = vehicle.get();
  return v ? v->transform().transformPoint(door) : glm::vec3(0.f);
}

// The magnitude is compared, so rolling backwards counts as moving too. Without a vehicle the
// answer is false and no exit is offered.
bool PortaDaCabine::stopped() const {
  const VehicleController* v = vehicle.get();
  return v && std::abs(v->speed()) < stoppedSpeed;
}

// Height is left out, so a door above the ground does not use up the reach: an offset of (0.9,
// 1.5, 1.2) counts as 1.5, not 2.12.
bool PortaDaCabine::nearDoor() const {
  const GameObject* c = character.get();
  if (!c) return false;
  glm::vec3 d = c->transform().position() - doorPlace();
  d.y = 0.f;
  return glm::length(d) <= reach;
}

void PortaDaCabine::update() {
  const bool f = engine().input().actionDown(Action::Porta);
  // Each branch handles one state, so a single key press cannot leave and enter again in the same
  // frame.
  if (!onFoot) {
    show(exitButton, stopped());
    if (f && stopped()) Sair();
  } else if (const VehicleController* v = vehicle.get();
             v && glm::length(v->transform().position() - parkedAt_) > leftBehind) {
    Entrar();  // the truck went to another city
  } else {
    show(enterButton, nearDoor());
    if (f && nearDoor()) Entrar();
  }
}

// Checks everything it needs before changing anything, so a refused call leaves no half-made
// switch. The speed test is update()'s, not made here.
void PortaDaCabine::Sair() {
  VehicleController* v = vehicle.get();
  GameObject* body = character.get();
  if (onFoot || !v || !body) return;
  onFoot = true;
  // Parked: the handbrake on and latched, the space bar free for the driver.
  if (Handbrake* h = handbrake.get()) {
    h->handbrakeActive = true;
    h->setEnabled(false);
  }
  v->handbrakeInput = 1.f;
  v->canControl = false;
  // update() measures from this point to notice that the truck was taken elsewhere.
  parkedAt_ = v->transform().position();
  show(drivingControls, false);
  show(exitButton, false);
  show(chaseCamera, false);

  // Beside the door, just above the ground (the capsule drops the rest),
  // facing the truck's way; the view level.
  Transform& t = body->transform();
  t.setPosition(doorPlace());
  const glm::vec3 ahead = v->transform().forward();
  // Only the heading is taken, so a truck on a slope does not tilt the character: ahead (0, 0, 1)
  // gives 0 degrees and (1, 0, 0) gives 90.
  t.setEulerAngles({0.f, glm::degrees(std::atan2(ahead.x, ahead.z)), 0.f});
  if (CharacterControl* c = body->getComponent<CharacterControl>()) {
    // Clears what the last walk left behind, such as a fall speed or a held stick, before the
    // character runs again.
    c->moveDirection = glm::vec3(0.f);
    c->rotationX = 0.f;
    c->RunAxis = glm::vec2(0.f);
    c->LookAxis = glm::vec2(0.f);
  }
  // Shown only after its place, heading and motion are set, so it does not appear at its old spot.
  show(character, true);
  show(footControls, true);
}

// Does not ask for nearness to the door, because update() also calls it when the truck is far
// away.
void PortaDaCabine::Entrar() {
  VehicleController* v = vehicle.get();
  if (!onFoot || !v) return;
  onFoot = false;
  show(character, false);
  show(footControls, false);
  show(enterButton, false);
  show(chaseCamera, true);
  show(drivingControls, true);
  v->canControl = true;
  if (Handbrake* h = handbrake.get()) h->setEnabled(true);  // still latched: the driver lets it off
}

}  // namespace boleia
