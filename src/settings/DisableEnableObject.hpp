#pragma once
// One remembered on/off switch: a button shows and hides an object, and the
// choice is stored under `playerPrefsKey` (forced to disk on every press).
// A key never written leaves the object as the scene set it.

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class Button;
class Engine;

// What a remembered switch does, shared by the one-switch and the
// many-switch components.
namespace remembered_switch {
// Before the first frame: the stored choice, when there is one.
void restore(Engine& engine, GameObject* object, const std::string& key);
// A press: flips the object's own flag, stores it and saves.
void flip(Engine& engine, GameObject* object, const std::string& key);
}  // namespace remembered_switch

class DisableEnableObject : public Component {
 public:
  ObjectRef<> objectToToggle;
  std::string playerPrefsKey = "ObjectEnabled";
  ComponentRef<Button> toggleButton;

  void start() override;
  void ToggleObject();
};

}  // namespace boleia
