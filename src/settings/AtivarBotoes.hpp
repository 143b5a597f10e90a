#pragma once
// Objects that follow another object's own active flag every frame.

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class AtivarBotoes : public Component {
 public:
  ObjectRef<> objetoAtivador;
  std::vector<ObjectRef<>> objetosAtivados;

  void update() override;
};

}  // namespace boleia
