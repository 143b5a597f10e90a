#pragma once
// The driver on foot, in first person: the joystick (`RunAxis`) walks the
// capsule along the character's own axes, the look area (`LookAxis`, an
// amount per frame, never scaled by frame time) turns the body left and
// right without limit and tilts the camera up and down within `lookXLimit`.
// Gravity accumulates on the vertical speed while airborne and that speed
// is kept on landing; a jump replaces it with `jumpHeight` (a take-off
// speed). The buttons switch the pace (walk, run, crouch) and the posture;
// the left shift key runs while held.
//
// The fields after `jumpHeight` up to `playerScale`, the mover, the motion
// and the footstep values are the character's own: they are reflected so
// the runner can read and set them, but scenes leave them at their defaults.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class Camera;
class CharacterMover;
class Footsteps;

class CharacterControl : public Component {
 public:
  float walkingSpeed = 7.5f;
  float runningSpeed = 11.5f;
  float gravity = 20.f;
  ComponentRef<Camera> playerCamera;
  float lookSpeed = 2.f;
  float lookXLimit = 45.f;
  float jumpHeight = 3.f;

  float normalSpeed = 7.5f;
  float crouchSpeed = 4.f;
  glm::vec3 crouchScale{1.f, 0.5f, 1.f};
  glm::vec3 playerScale{1.f, 1.f, 1.f};

  // Written every frame by the input copier (CharacterInput).
  glm::vec2 RunAxis{0.f};
  glm::vec2 LookAxis{0.f};

  ComponentRef<CharacterMover> characterController;
  glm::vec3 moveDirection{0.f};
  float rotationX = 0.f;  // camera pitch, degrees; positive looks down
  bool canMove = true;

  ObjectRef<> walk_Btn;
  ObjectRef<> jump_Button;
  ObjectRef<> crouch_Button;
  ObjectRef<> stand_button;

  ComponentRef<Footsteps> footsteps;
  float walk_volum_min = 0.2f;
  float walk_volum_max = 0.6f;
  float walk_step_distance = 0.4f;

  // Bound to the on-foot buttons.
  void Jump();
  void Run();
  void Walk();
  void Crouch();
  void Stand();

  void awake() override;
  void start() override;
  void update() override;
};

}  // namespace boleia
