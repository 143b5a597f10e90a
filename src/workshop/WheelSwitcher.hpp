#pragma once
// Flips every wheel position between its standard and its replacement wheel
// object, all positions alike: the first switch shows the replacements, the
// next the standard wheels again, and so on. Set-up hides the standard
// wheels and leaves the replacements as the scene has them.

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class WheelSwitcher : public Component {
 public:
  std::vector<ObjectRef<>> originalWheels;
  std::vector<ObjectRef<>> replacementWheels;  // same order, at least as many
  // Per position, the wheel the next switch counts as the one on view.
  std::vector<ObjectRef<>> activeWheels;

  void start() override;
  void SwitchWheels();
};

}  // namespace boleia
