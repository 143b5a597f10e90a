#pragma once
// The workshop's paint palette: palette button i paints the material with
// palette colour i (alpha included) and the opacity slider sets its alpha.
// The last palette colour and the opacity are kept under three fixed keys
// shared by every palette, and put back before the first frame.

#include <cstdint>
#include <string>
#include <vector>

#include "paint/MaterialField.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace boleia {

class Button;
class Slider;

class MudarCorMaterial : public Component {
 public:
  static constexpr const char* kCorKey = "corSelecionada";
  static constexpr const char* kOpacidadeKey = "opacidadeSelecionada";
  static constexpr const char* kPosicaoKey = "posicaoSliderOpacidade";

  MaterialField materialAlvo;
  std::vector<Color> coresDisponiveis;
  std::vector<ComponentRef<Button>> botoesCores;
  ComponentRef<Slider> sliderOpacidade;  // may be absent

  void awake() override;
  void start() override;

  // Reached through the listeners attached before the first frame.
  void MudarCor(std::int32_t indiceCor);
  void MudarOpacidade(float opacidade);

 private:
  std::string corTexto_;  // kept so a palette press allocates nothing
};

}  // namespace boleia
