#pragma once
// Shows an object a while after the start (a hint that appears late).

#include "platform/core/Component.hpp"

namespace boleia {

class GameObject;

class DelayActivation : public Component {
 public:
  float delayTime = 2.0f;
  GameObject* canvas = nullptr;

  void start() override;

 private:
  Sequence ActivateObjectWithDelay();
};

}  // namespace boleia
