#pragma once
// Three small every-frame components that set buttons' interactable state
// from other buttons or objects, every frame, changed or not.
//
// BotãoInteragivel: botao2 follows botao1's own interactable setting.
// BotõesPeças: botaoAtivarPeça2 is on while Acessorio1 is itself active (or
//   when no accessory is set).
// ButtonDisable: the trailer and cargo buttons follow which trailer object
//   (bulk Granel, box Baú) is itself active; bulk wins when both are.

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class Button;

class BotãoInteragivel : public Component {
 public:
  ComponentRef<Button> botao1;  // the leader
  ComponentRef<Button> botao2;  // the follower

  void update() override;
};

class BotõesPeças : public Component {
 public:
  ObjectRef<> Acessorio1;
  ComponentRef<Button> botaoAtivarPeça2;

  void update() override;
};

class ButtonDisable : public Component {
 public:
  ObjectRef<> Granel;  // bulk-cargo trailer
  ObjectRef<> Baú;     // box trailer
  ComponentRef<Button> botãoReboques;
  ComponentRef<Button> botãoCargaGranel;
  ComponentRef<Button> botãoCargaBaú;

  void update() override;
};

}  // namespace boleia
