#pragma once
// Six quality buttons. The odd ones (lowest, middle, high) are remembered
// under "graficoiniciar" and applied again when this component's scene
// starts; the even ones act for the current run only.

#include <cstdint>

#include "platform/core/Component.hpp"

namespace boleia {

class graficos : public Component {
 public:
  static constexpr const char* kKey = "graficoiniciar";

  std::int32_t grafico = 0;  // the remembered choice: 1, 3, 5 or what the store held

  void start() override;

  void Graficos1();
  void Graficos2();
  void Graficos3();
  void Graficos4();
  void Graficos5();
  void Graficos6();

 private:
  void remember(std::int32_t choice);
};

}  // namespace boleia
