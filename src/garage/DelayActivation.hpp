#pragma once
// Shows an object a while after the start (a hint that appears late).

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class DelayActivation : public Component {
 public:
  float delayTime = 2.0f;
  ObjectRef<> canvas;

  void start() override;

 private:
  Sequence ActivateObjectWithDelay();
};

}  // namespace boleia
