/*
 * Turns six button operations into quality levels, where button n sets level n - 1. Three of them
 * also pass through remember(), which stores the button number rather than the level, and start()
 * converts it back.
 */
#include "settings/graficos.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"

namespace boleia {

void graficos::start() {
  // A missing key reads as 0, which leaves the engine's quality level as it was.
  grafico = engine().prefs().getInt(kKey, 0);
  // 1, 3 and 5 stand for levels 0, 2 and 4; anything else applies nothing.
  if (grafico == 1 || grafico == 3 || grafico == 5) engine().quality().setLevel(grafico - 1, true);
}

void graficos::remember(std::int32_t choice) {
  grafico = choice;
  engine().prefs().setInt(kKey, grafico);
}

void graficos::Graficos1() {
  engine().quality().setLevel(0, true);
  remember(1);
}
// The stored choice stays untouched here: after Graficos5 and then Graficos2 the game runs at
// level 1, but the next start() applies level 4.
void graficos::Graficos2() {
  engine().quality().setLevel(1, true);
}
void graficos::Graficos3() {
  engine().quality().setLevel(2, true);
  remember(3);
}
void graficos::Graficos4() {
  engine().quality().setLevel(3, true);
}
void graficos::Graficos5() {
  engine().quality().setLevel(4, true);
  remember(5);
}
void graficos::Graficos6() {
  engine().quality().setLevel(5, true);
}

BOLEIA_COMPONENT(graficos) {
  t.field("grafico", &graficos::grafico);
  t.op("Graficos1", &graficos::Graficos1);
  t.op("Graficos2", &graficos::Graficos2);
  t.op("Graficos3", &graficos::Graficos3);
  t.op("Graficos4", &graficos::Graficos4);
  t.op("Graficos5", &graficos::Graficos5);
  t.op("Graficos6", &graficos::Graficos6);
}

}  // namespace boleia
