#pragma once
// Moves jointed parts up and down from a slider: every frame the local
// height of each joint's object becomes the slider value itself.

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace boleia {

class Joint;
class Slider;

class MovimentacaoJoints : public Component {
 public:
  std::vector<ComponentRef<Joint>> joints;
  ComponentRef<Slider> controleDeslizante;

  void update() override;
};

}  // namespace boleia
