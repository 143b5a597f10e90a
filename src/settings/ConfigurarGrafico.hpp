#pragma once
// Five quality buttons for the current run only (nothing is remembered).

#include "platform/core/Component.hpp"

namespace boleia {

class ConfigurarGrafico : public Component {
 public:
  void Baixo();
  void Medio();
  void Alto();
  void MuitoAlto();
  void Ultra();
};

}  // namespace boleia
