/*
 * Five named operations each set one fixed quality level on the engine, from 0 for Baixo up to 4
 * for Ultra. The component keeps no state, so the numbers must match the order of the engine's
 * levels.
 */
#include "settings/ConfigurarGrafico.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

void ConfigurarGrafico::Baixo() {
  engine().quality().setLevel(0, true);
}
void ConfigurarGrafico::Medio() {
  engine().quality().setLevel(1, true);
}
void ConfigurarGrafico::Alto() {
  engine().quality().setLevel(2, true);
}
void ConfigurarGrafico::MuitoAlto() {
  engine().quality().setLevel(3, true);
}
void ConfigurarGrafico::Ultra() {
  engine().quality().setLevel(4, true);
}

BOLEIA_COMPONENT(ConfigurarGrafico) {
  t.op("Baixo", &ConfigurarGrafico::Baixo);
  t.op("Medio", &ConfigurarGrafico::Medio);
  t.op("Alto", &ConfigurarGrafico::Alto);
  t.op("MuitoAlto", &ConfigurarGrafico::MuitoAlto);
  t.op("Ultra", &ConfigurarGrafico::Ultra);
}

}  // namespace boleia
