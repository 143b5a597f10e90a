#pragma once
// Scene wiring for the workshop's panels: a button binds Abrir or Fechar on
// the panel object that carries this component, so opening one panel and
// closing another (the main buttons, a part's panel) is scene data.

#include "platform/core/Component.hpp"

namespace boleia {

class Painel : public Component {
 public:
  void Abrir();   // shows this object
  void Fechar();  // hides this object
};

}  // namespace boleia
