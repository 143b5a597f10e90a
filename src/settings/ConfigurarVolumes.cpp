/*
 * Ties five volume fields to the engine's audio settings, the preferences and five sliders. At
 * start the live volumes are overridden by stored ones, then the sliders are placed and apply()
 * writes all five back to the audio settings. The four kinds of sound change through set(), while
 * the master volume goes through the static storeMaster(), which other code may call too. For that
 * reason update() watches the live master volume and copies it back.
 */
#include "settings/ConfigurarVolumes.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/ui/Slider.hpp"
#include "settings/StoredValue.hpp"

namespace boleia {

namespace {
// Moves the slider without its change event, so showing a value does not come back as a player's
// choice and get stored. An unset slider is skipped.
void place(const ComponentRef<Slider>& ref, float value) {
  if (Slider* s = ref.get()) s->setValueWithoutNotify(value);
}
}  // namespace

void ConfigurarVolumes::start() {
  const AudioSettings& a = engine().audio();
  geral = a.masterVolume;
  motor = a.volumeOf(SoundKind::Engine);
  efeitos = a.volumeOf(SoundKind::Effects);
  ambiente = a.volumeOf(SoundKind::Ambience);
  interface = a.volumeOf(SoundKind::Interface);
  // Overwrites the field when a value comes back; otherwise the live volume read above remains.
  const auto read = [&](float& field, const char* key) {
    if (auto v = storedFloat(engine(), "ConfigurarVolumes", key, 0.f, 1.f, 1.f)) field = *v;
  };
  read(geral, kMasterKey);
  read(motor, kEngineKey);
  read(efeitos, kEffectsKey);
  read(ambiente, kAmbienceKey);
  read(interface, kInterfaceKey);
  place(sliderGeral, geral);
  place(sliderMotor, motor);
  place(sliderEfeitos, efeitos);
  place(sliderAmbiente, ambiente);
  place(sliderInterface, interface);
  apply();
}

void ConfigurarVolumes::apply() {
  AudioSettings& a = engine().audio();
  a.masterVolume = geral;
  a.kindVolumes[static_cast<std::size_t>(SoundKind::Engine)] = motor;
  a.kindVolumes[static_cast<std::size_t>(SoundKind::Effects)] = efeitos;
  a.kindVolumes[static_cast<std::size_t>(SoundKind::Ambience)] = ambiente;
  a.kindVolumes[static_cast<std::size_t>(SoundKind::Interface)] = interface;
}

void ConfigurarVolumes::storeMaster(Engine& engine, float volume) {
  // NaN has to be caught before the clamp: its comparisons are all false, so std::clamp would
  // return it unchanged and it would be stored.
  if (std::isnan(volume)) return;
  // The clamped value is what gets stored: 1.4 becomes 1 in both the audio settings and the
  // preferences.
  engine.audio().masterVolume = std::clamp(volume, 0.f, 1.f);
  engine.prefs().setFloat(kMasterKey, engine.audio().masterVolume);
}

void ConfigurarVolumes::update() {
  const float master = engine().audio().masterVolume;
  // Exact comparison is enough here because geral is a plain copy of the same float, so the two
  // match again after one update.
  if (master == geral) return;
  geral = master;
  place(sliderGeral, geral);
}

// The field and the key must belong to the same volume, as nothing here checks the pair. The
// callers below keep them matched.
void ConfigurarVolumes::set(float& field, const char* key, float volume) {
  if (std::isnan(volume)) return;
  field = std::clamp(volume, 0.f, 1.f);
  engine().prefs().setFloat(key, field);
  apply();
}

void ConfigurarVolumes::VolumeGeral(float volume) {
  storeMaster(engine(), volume);
  // Copies back the clamped result, so update() sees no difference for this change. After a NaN it
  // picks up the unchanged live volume.
  geral = engine().audio().masterVolume;
}
void ConfigurarVolumes::VolumeMotor(float volume) {
  set(motor, kEngineKey, volume);
}
void ConfigurarVolumes::VolumeEfeitos(float volume) {
  set(efeitos, kEffectsKey, volume);
}
void ConfigurarVolumes::VolumeAmbiente(float volume) {
  set(ambiente, kAmbienceKey, volume);
}
void ConfigurarVolumes::VolumeInterface(float volume) {
  set(interface, kInterfaceKey, volume);
}

BOLEIA_COMPONENT(ConfigurarVolumes) {
  t.field("geral", &ConfigurarVolumes::geral);
  t.field("motor", &ConfigurarVolumes::motor);
  t.field("efeitos", &ConfigurarVolumes::efeitos);
  t.field("ambiente", &ConfigurarVolumes::ambiente);
  t.field("interface", &ConfigurarVolumes::interface);
  t.field("sliderGeral", &ConfigurarVolumes::sliderGeral);
  t.field("sliderMotor", &ConfigurarVolumes::sliderMotor);
  t.field("sliderEfeitos", &ConfigurarVolumes::sliderEfeitos);
  t.field("sliderAmbiente", &ConfigurarVolumes::sliderAmbiente);
  t.field("sliderInterface", &ConfigurarVolumes::sliderInterface);
  t.op("VolumeGeral", &ConfigurarVolumes::VolumeGeral);
  t.op("VolumeMotor", &ConfigurarVolumes::VolumeMotor);
  t.op("VolumeEfeitos", &ConfigurarVolumes::VolumeEfeitos);
  t.op("VolumeAmbiente", &ConfigurarVolumes::VolumeAmbiente);
  t.op("VolumeInterface", &ConfigurarVolumes::VolumeInterface);
}

}  // namespace boleia
