#pragma once
// Keeps any number of sliders between runs, each under its own key: a
// stored value is put back before the first frame, then every change of
// slider i writes its value under sliderValueKeys[i] (no forced save).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace boleia {

class Slider;

class SliderController : public Component {
 public:
  std::vector<ComponentRef<Slider>> sliders;
  std::vector<std::string> sliderValueKeys;  // by the same index, at least as long

  void start() override;

 private:
  void SaveSliderValue(std::int32_t sliderIndex);
};

}  // namespace boleia
