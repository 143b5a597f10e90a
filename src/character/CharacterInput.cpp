/*
 * Merges stick, keys and look drag into one CharacterControl each frame and turns the jump and
 * crouch keys into calls on it. The visibility of the on-screen buttons is read back as the
 * character's state, so keys and buttons follow the same conditions.
 */
#include "character/CharacterInput.hpp"

#include <glm/geometric.hpp>

#include "character/CharacterControl.hpp"
#include "packages/onfoot/TouchLookArea.hpp"
#include "packages/onfoot/VirtualJoystick.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Input.hpp"
#include "platform/core/KeyBindings.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

BOLEIA_COMPONENT(CharacterInput) {
  t.field("control", &CharacterInput::control);
  t.field("joystick", &CharacterInput::joystick);
  t.field("lookArea", &CharacterInput::lookArea);
  t.field("crouched", &CharacterInput::crouched);
}

void CharacterInput::awake() {
  if (!control) control = gameObject().getComponent<CharacterControl>();
}

void CharacterInput::update() {
  CharacterControl* c = control.get();
  if (!c) return;
  const Input& in = engine().input();
  glm::vec2 run(0.f);
  if (const VirtualJoystick* stick = joystick.get(); stick && stick->isActiveAndEnabled())
    run = stick->Direction;
  run.x += (in.actionHeld(Action::Direita) ? 1.f : 0.f) - (in.actionHeld(Action::Esquerda) ? 1.f : 0.f);
  run.y += (in.actionHeld(Action::Acelerar) ? 1.f : 0.f) - (in.actionHeld(Action::Frear) ? 1.f : 0.f);
  // Two keys held give (1, 1), length 1.41, scaled to about (0.71, 0.71). Shorter vectors stay as
  // they are, so a half-pushed stick walks slower.
  if (const float length = glm::length(run); length > 1.f) run /= length;
  c->RunAxis = run;
  TouchLookArea* look = lookArea.get();
  // Zero is written when there is no look area, otherwise an old value would keep turning the
  // view.
  c->LookAxis = look ? look->take() : glm::vec2(0.f);

  if (in.actionDown(Action::Pular)) {
    const GameObject* jump = c->jump_Button.get();
    // A character without a jump button may still jump by key.
    if (!jump || jump->activeInHierarchy()) c->Jump();
  }
  if (in.actionDown(Action::Agachar)) {
    // The posture the buttons show, so the key and the buttons agree.
    if (const GameObject* stand = c->stand_button.get()) crouched = stand->activeSelf();
    // A visible stand button means crouched, so the flip leads to Stand().
    crouched = !crouched;
    if (crouched) {
      c->Crouch();
    } else {
      c->Stand();
    }
  }
}

}  // namespace boleia
