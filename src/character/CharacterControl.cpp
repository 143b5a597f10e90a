/*
 * Drives a first-person character: each update() turns the stick values into a horizontal velocity
 * along the body's axes, adds gravity off the ground, hands the displacement to the mover and then
 * applies the look values to camera and body. The pace and posture methods run between updates and
 * mostly leave state for the next one, such as walkingSpeed or the vertical part of moveDirection.
 * start() looks up the mover; without one the velocity is still computed and the view still turns,
 * but the body does not walk.
 */
#include "character/CharacterControl.hpp"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "character/Footsteps.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Input.hpp"
#include "platform/core/KeyBindings.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/CharacterMover.hpp"
#include "platform/render/Camera.hpp"

namespace boleia {

BOLEIA_COMPONENT(CharacterControl) {
  t.field("walkingSpeed", &CharacterControl::walkingSpeed);
  t.field("runningSpeed", &CharacterControl::runningSpeed);
  t.field("gravity", &CharacterControl::gravity);
  t.field("playerCamera", &CharacterControl::playerCamera);
  t.field("lookSpeed", &CharacterControl::lookSpeed);
  t.field("lookXLimit", &CharacterControl::lookXLimit);
  t.field("jumpHeight", &CharacterControl::jumpHeight);
  t.field("normalSpeed", &CharacterControl::normalSpeed);
  t.field("crouchSpeed", &CharacterControl::crouchSpeed);
  t.field("crouchScale", &CharacterControl::crouchScale);
  t.field("playerScale", &CharacterControl::playerScale);
  t.field("RunAxis", &CharacterControl::RunAxis);
  t.field("LookAxis", &CharacterControl::LookAxis);
  t.field("characterController", &CharacterControl::characterController);
  t.field("moveDirection", &CharacterControl::moveDirection);
  t.field("rotationX", &CharacterControl::rotationX);
  t.field("canMove", &CharacterControl::canMove);
  t.field("walk_Btn", &CharacterControl::walk_Btn);
  t.field("jump_Button", &CharacterControl::jump_Button);
  t.field("crouch_Button", &CharacterControl::crouch_Button);
  t.field("stand_button", &CharacterControl::stand_button);
  t.field("footsteps", &CharacterControl::footsteps);
  t.field("walk_volum_min", &CharacterControl::walk_volum_min);
  t.field("walk_volum_max", &CharacterControl::walk_volum_max);
  t.field("walk_step_distance", &CharacterControl::walk_step_distance);
  t.op("Jump", &CharacterControl::Jump);
  t.op("Run", &CharacterControl::Run);
  t.op("Walk", &CharacterControl::Walk);
  t.op("Crouch", &CharacterControl::Crouch);
  t.op("Stand", &CharacterControl::Stand);
}

namespace {
// An unset reference is skipped, so each on-screen button is optional.
void show(const ObjectRef<>& object, bool visible) {
  if (GameObject* o = object.get()) o->setActive(visible);
}
}  // namespace

void CharacterControl::awake() {
  footsteps = gameObject().getComponentInChildren<Footsteps>(true);
}

void CharacterControl::start() {
  characterController = gameObject().getComponent<CharacterMover>();
  // A footstep player added after the character was made (by code, not by
  // the scene) is found here.
  if (!footsteps) footsteps = gameObject().getComponentInChildren<Footsteps>(true);
  // Copied once, here: a later change to the walk_ fields does not reach the footstep player.
  if (Footsteps* f = footsteps.get()) {
    f->Volum_max = walk_volum_max;
    f->Volum_min = walk_volum_min;
    f->step_Distance = walk_step_distance;
  }
}

void CharacterControl::update() {
  const float dt = engine().time().deltaTime();
  Transform& body = transform();
  // Both axes are read before the turn at the end of update(), so a frame's look steers the walk
  // from the next frame on.
  const glm::vec3 forward = body.forward();
  const glm::vec3 right = body.right();

  float sx = 0.f;
  float sy = 0.f;
  if (canMove) {
    const float speed = engine().input().actionHeld(Action::Correr) ? runningSpeed : walkingSpeed;
    sx = speed * RunAxis.x;
    sy = speed * RunAxis.y;
  }
  // Only x and z are rebuilt; y carries the fall or jump speed from frame to frame. With right (1,
  // 0, 0), forward (0, 0, 1), RunAxis (0.6, 0.8) and speed 7.5, x becomes 4.5 and z 6. When
  // canMove is false both are 0, yet gravity and the mover still run.
  moveDirection.x = right.x * sx + forward.x * sy;
  moveDirection.z = right.z * sx + forward.z * sy;

  CharacterMover* mover = characterController.get();
  if (mover && mover->isGrounded()) {
    show(jump_Button, true);
  } else {
    // Gravity changes the speed here and move() receives speed times dt, so dt enters twice. At
    // the default values a jump starts at 3, loses 20 per second and turns downward after about
    // 0.15 s.
    moveDirection.y -= gravity * dt;
    show(jump_Button, false);
  }
  if (mover) mover->move(moveDirection * dt);

  if (canMove) {
    // The limit must not be negative, or the clamp's bounds would cross. For example, pitch 44
    // with LookAxis.y -1 and lookSpeed 2 gives 46, held to 45.
    rotationX = std::clamp(rotationX - LookAxis.y * lookSpeed, -lookXLimit, lookXLimit);
    if (Camera* camera = playerCamera.get()) {
      // Rebuilt from the stored angle, not added to the last rotation, so the clamp holds exactly
      // and other local rotation on the camera is overwritten.
      camera->transform().setLocalRotation(glm::angleAxis(glm::radians(rotationX), glm::vec3(1.f, 0.f, 0.f)));
    }
    body.rotate(glm::vec3(0.f, LookAxis.x * lookSpeed, 0.f));
  }
}

// Does not test for ground itself: update() shows the jump button only while grounded, and
// CharacterInput checks that button before calling.
void CharacterControl::Jump() {
  moveDirection.y = jumpHeight;
}

// Overwrites the walking pace itself, which lasts until Walk(), Crouch() or Stand() writes it
// again; normalSpeed keeps the value to return to.
void CharacterControl::Run() {
  walkingSpeed = runningSpeed;
  show(walk_Btn, true);
}

void CharacterControl::Walk() {
  walkingSpeed = normalSpeed;
  show(walk_Btn, false);
}

// Must alternate with Stand(), because every call shifts the body by another 0.5; swapping the two
// buttons keeps that order. If the pivot is at mid-height of a body 2 units tall, halving it lifts
// the feet by 0.5, which the shift takes back.
void CharacterControl::Crouch() {
  Transform& body = transform();
  body.setLocalScale(crouchScale);
  body.setPosition(body.position() - glm::vec3(0.f, 0.5f, 0.f));
  walkingSpeed = crouchSpeed;
  show(stand_button, true);
  show(crouch_Button, false);
}

// Undoes the shift of Crouch() and returns to normalSpeed, even if Run() was in effect before
// crouching.
void CharacterControl::Stand() {
  Transform& body = transform();
  body.setLocalScale(playerScale);
  body.setPosition(body.position() + glm::vec3(0.f, 0.5f, 0.f));
  walkingSpeed = normalSpeed;
  show(stand_button, false);
  show(crouch_Button, true);
}

}  // namespace boleia
