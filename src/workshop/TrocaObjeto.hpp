#pragma once
// Puts one swap-in object in the place of one object of a list, stepping
// through the list. Each step hides the entry, moves the swap-in object to
// its world position (rotation and scale stay) and writes the swap-in object
// into the list in the entry's place: an entry once replaced stays hidden.

#include <cstdint>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class TrocaObjeto : public Component {
 public:
  std::vector<ObjectRef<>> objetos;
  std::int32_t objetoAtual = 0;  // set to 0 at set-up
  ObjectRef<> objetoParaTrocar;

  void start() override;

  void TrocarObjeto();
  void TrocarParaProximo();
  void TrocarParaAnterior();
};

}  // namespace boleia
