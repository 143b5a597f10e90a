#pragma once
// A loading screen shown for a fixed three seconds of game time.

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class FakeLoad : public Component {
 public:
  ObjectRef<> CanvasLoad;

  void IniciarLoad();

 private:
  Sequence mostrar(float seconds);
};

}  // namespace boleia
