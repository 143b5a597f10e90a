#pragma once
// Shows, hides or toggles an object from a scene binding, so that a button
// can open or close a panel without a component of the game's own:
//
//   {"type": "SetActive", "fields": {"target": "Canvas/Pausa"}}
//   "onClick": [{"target": "#fechar", "component": "SetActive", "op": "Hide"}]
//
// Operations: Show, Hide, Toggle and SetActive(bool). With no target it
// acts on its own object.

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class SetActive : public Component {
 public:
  ObjectRef<> target;

  void Show() { setTo(true); }
  void Hide() { setTo(false); }
  void Toggle();
  // The "SetActive" operation.
  void setTo(bool active);

 private:
  GameObject* subject();
};

}  // namespace boleia
