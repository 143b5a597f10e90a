#pragma once
// The camera-distance slider: the chase camera follows the truck at the
// slider's value behind it, from the first frame on. Nothing is saved.

#include "platform/core/Component.hpp"

namespace boleia {

class ChaseCamera;
class Slider;

class zoomcamera : public Component {
 public:
  ComponentRef<ChaseCamera> camera;
  ComponentRef<Slider> zoom;

  void update() override;
};

}  // namespace boleia
