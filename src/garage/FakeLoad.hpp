#pragma once
// A loading screen shown for a fixed three seconds of game time.

#include "platform/core/Component.hpp"

namespace boleia {

class GameObject;

class FakeLoad : public Component {
 public:
  GameObject* CanvasLoad = nullptr;

  void IniciarLoad();

 private:
  Sequence mostrar(float seconds);
};

}  // namespace boleia
