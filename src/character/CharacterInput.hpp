#pragma once
// Copies the player's on-foot controls into the character every frame: the
// on-screen stick (or W A S D and the arrow keys, the two added and held to
// length 1) into `RunAxis`, and the look area's drag of this frame (a finger,
// or the mouse with its button held) into `LookAxis`. The space bar jumps
// while the jump button is shown; C crouches and stands.

#include "platform/core/Component.hpp"

namespace boleia {

class CharacterControl;
class TouchLookArea;
class VirtualJoystick;

class CharacterInput : public Component {
 public:
  ComponentRef<CharacterControl> control;
  ComponentRef<VirtualJoystick> joystick;
  ComponentRef<TouchLookArea> lookArea;
  bool crouched = false;

  void awake() override;
  void update() override;
};

}  // namespace boleia
