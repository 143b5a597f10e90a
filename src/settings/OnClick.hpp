#pragma once
// A button that shows and hides one object. It takes the button over: the
// click event is replaced before the first frame, so the scene's own
// bindings on that button are dropped.

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class Button;

class OnClick : public Component {
 public:
  ComponentRef<Button> botao1;
  ObjectRef<> objeto1;

  void start() override;
  // Shows the object unless it is visible now; an object that is switched
  // on inside a hidden parent counts as not visible.
  void Funcao1();
};

}  // namespace boleia
