#pragma once
// The size of the interface: one factor on every canvas's scale (smaller
// for a large monitor), from its slider, shown
// as a percentage, remembered under "EscalaInterface" and applied again when
// this component's scene starts.

#include <string>

#include "platform/core/Component.hpp"

namespace boleia {

class Label;
class Slider;

class EscalaInterface : public Component {
 public:
  static constexpr const char* kKey = "EscalaInterface";  // float
  static constexpr float kMin = 0.75f;
  // Larger would take the panels laid out over the whole reference area
  // (and their VOLTAR) off the screen.
  static constexpr float kMax = 1.f;

  float escala = 1.f;
  ComponentRef<Slider> slider;  // put at the remembered value at start
  ComponentRef<Label> texto;    // "100%"

  void start() override;
  // Clamped to kMin..kMax; NaN is ignored.
  void DefinirEscala(float scale);

 private:
  void apply();
};

}  // namespace boleia
