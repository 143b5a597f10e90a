#pragma once
// A hide action for a button: hides one object.

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class AtivarTeste : public Component {
 public:
  ObjectRef<> objetoAtivar;

  void AtivarObjeto();
};

}  // namespace boleia
