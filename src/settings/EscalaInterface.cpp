/*
 * Holds the interface scale and passes it to the UI layer, with a slider and a percentage label to
 * show it. start() prefers the stored scale to the live one, and both it and DefinirEscala()
 * finish in apply().
 */
#include "settings/EscalaInterface.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiLayer.hpp"
#include "settings/StoredValue.hpp"

namespace boleia {

void EscalaInterface::start() {
  escala = UiLayer::of(engine()).scale();
  if (auto v = storedFloat(engine(), "EscalaInterface", kKey, kMin, kMax, 1.f)) escala = *v;
  if (Slider* s = slider.get()) s->setValueWithoutNotify(escala);
  apply();
}

void EscalaInterface::DefinirEscala(float scale) {
  if (std::isnan(scale)) return;
  // Clamped before storing, so 0.5 is kept as 0.75 and 1.3 as 1.
  escala = std::clamp(scale, kMin, kMax);
  engine().prefs().setFloat(kKey, escala);
  apply();
}

void EscalaInterface::apply() {
  UiLayer::of(engine()).setScale(escala);
  // Rounds to the nearest percent: 0.876 shows as 88%, where a plain cast would cut it to 87%.
  if (Label* l = texto.get()) l->setText(fmt::format("{}%", static_cast<int>(std::lround(escala * 100.f))));
}

BOLEIA_COMPONENT(EscalaInterface) {
  t.field("escala", &EscalaInterface::escala);
  t.field("slider", &EscalaInterface::slider);
  t.field("texto", &EscalaInterface::texto);
  t.op("DefinirEscala", &EscalaInterface::DefinirEscala);
}

}  // namespace boleia
