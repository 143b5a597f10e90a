/*
 * Turns the lights switch, the brakes and the gear into glow values on shared materials. update
 * takes the key, asks lampStates what should be lit and calls show only when that differs from
 * what was last written. awake must find the materials before show can reach them, and start
 * replaces the switch's initial value with the remembered one.
 */
#include "vehicle/Farois.hpp"

#include "packages/vehicle/VehicleController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Input.hpp"
#include "platform/core/KeyBindings.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/render/Material.hpp"
#include "platform/resources/ResourceLibrary.hpp"
#include "platform/ui/Button.hpp"

namespace boleia {

BOLEIA_COMPONENT(Farois) {
  t.field("vehicle", &Farois::vehicle);
  t.field("botao", &Farois::botao);
  t.field("ligados", &Farois::ligados);
  t.field("farol", &Farois::farol);
  t.field("lanterna", &Farois::lanterna);
  t.field("re", &Farois::re);
  t.field("brilhoFarol", &Farois::brilhoFarol);
  t.field("brilhoLanterna", &Farois::brilhoLanterna);
  t.field("brilhoFreio", &Farois::brilhoFreio);
  t.field("brilhoRe", &Farois::brilhoRe);
  t.field("farolAceso", &Farois::farolAceso);
  t.field("lanternaEstado", &Farois::lanternaEstado);
  t.field("reAceso", &Farois::reAceso);
  t.op("AlternarFarois", &Farois::AlternarFarois);
  t.op("SetFarois", &Farois::SetFarois);
}

namespace {
constexpr const char* kPref = "FaroisLigados";
constexpr const char* kGlow = "_Brilho";
// The brake lamps light from this much brake.
constexpr float kBraking = 0.05f;
}  // namespace

// Braking is tested before the switch, so a brake of 0.2 gives Freio with the lights on or off.
// The handbrake counts from half, and gear 0 does not light the reversing lamps.
LampStates lampStates(bool ligados, float freio, float freioDeMao, int marcha) {
  LampStates s;
  s.farol = ligados;
  if (freio > kBraking || freioDeMao >= 0.5f)
    s.lanterna = Lanterna::Freio;
  else if (ligados)
    s.lanterna = Lanterna::Acesa;
  s.re = marcha < 0;
  return s;
}

void Farois::awake() {
  ResourceLibrary& library = ResourceLibrary::of(engine());
  auto find = [&](std::shared_ptr<Material>& mat, const std::string& name) {
    if (name.empty()) return;
    // An unknown name leaves the pointer null, which show skips, so the other lamps still work. An
    // empty name does the same without the warning.
    if (!(mat = library.material(name)))
      engine().log().warn("{} (Farois): no material named '{}' in the resource library", gameObject().path(),
                          name);
  };
  find(farolMat_, farol);
  find(lanternaMat_, lanterna);
  find(reMat_, re);
}

// The current `ligados` is passed as the default for a preference not yet stored.
void Farois::start() {
  // The switch the player left the game with.
  if (Preferences* p = engine().prefsIfAny()) ligados = p->getInt(kPref, ligados ? 1 : 0) == 1;
}

void Farois::AlternarFarois() {
  SetFarois(!ligados);
}

// Storing happens here: writing the `ligados` field directly changes the lamps on the next frame
// but is not remembered.
void Farois::SetFarois(bool on) {
  ligados = on;
  if (Preferences* p = engine().prefsIfAny()) p->setInt(kPref, on ? 1 : 0);
}

void Farois::update() {
  if (engine().input().actionDown(Action::Farois)) AlternarFarois();
  const VehicleController* v = vehicle.get();
  // Without a truck the lamps follow the switch alone, as if in neutral with the brakes off.
  const LampStates states =
      v ? lampStates(ligados, v->brake, v->handbrakeInput, v->gear) : lampStates(ligados, 0.f, 0.f, 0);
  // A default shown_ equals the all-dark state, so without anyShown_ a first dark state would be
  // skipped and the materials would keep whatever glow they had.
  if (!anyShown_ || !(states == shown_)) show(states);
  if (Button* b = botao.get()) b->latched = ligados;
}

void Farois::show(const LampStates& states) {
  auto glow = [](const std::shared_ptr<Material>& mat, float brilho) {
    if (mat) mat->setFloat(kGlow, brilho);
  };
  glow(farolMat_, states.farol ? brilhoFarol : 0.f);
  glow(lanternaMat_, states.lanterna == Lanterna::Freio   ? brilhoFreio
                     : states.lanterna == Lanterna::Acesa ? brilhoLanterna
                                                          : 0.f);
  glow(reMat_, states.re ? brilhoRe : 0.f);
  farolAceso = states.farol;
  lanternaEstado = static_cast<int>(states.lanterna);
  reAceso = states.re;
  shown_ = states;
  anyShown_ = true;
}

void Farois::onDisable() {
  // The materials are shared: the garage's and the workshop's trucks show them dark.
  show(LampStates{});
  // Has to follow show, which sets the flag; clearing it makes the first update after enabling
  // write the glows again.
  anyShown_ = false;
}

}  // namespace boleia
