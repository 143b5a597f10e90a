#pragma once
// Switches a group of components on and off together and remembers the
// choice under the fixed key "toggleState" (shared by every instance; no
// forced save). A fresh install starts with them off.

#include <vector>

#include "platform/core/Component.hpp"

namespace boleia {

class ToggleScripts : public Component {
 public:
  static constexpr const char* kKey = "toggleState";

  // In a scene, each entry names an object and takes its first component.
  std::vector<ComponentRef<>> scriptsToToggle;
  bool toggleState = false;

  void start() override;
  void Toggle();

 private:
  void apply();
};

}  // namespace boleia
