#pragma once
// Keeps one slider between runs: put back before the first frame (a key
// never written reads as 0, which the slider clamps to its range) and saved,
// with a forced save of the store, when asked.

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace boleia {

class Slider;

class SliderValueSaver : public Component {
 public:
  ComponentRef<Slider> slider;
  std::string sliderKey = "SliderValue";

  void start() override;

  void SaveSliderValue();
};

}  // namespace boleia
