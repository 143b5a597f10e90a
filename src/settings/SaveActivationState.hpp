#pragma once
// Remembers whether its own object is shown: restored before the first
// frame, written on quit with a forced save. The key is fixed, so every
// instance shares one stored value.

#include <string>

#include "platform/core/Component.hpp"

namespace boleia {

class SaveActivationState : public Component {
 public:
  static constexpr const char* kKey = "gameObjectActivationState";

  std::string saveKey = kKey;  // fixed; kept readable for the runner

  void start() override;
  void onQuit() override;
};

}  // namespace boleia
