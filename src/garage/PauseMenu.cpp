/*
 * Pauses by setting the engine's time scale to 0 and resumes by setting it to 1, changing isPaused
 * and the panel in the same step. The volume and quality controls hand their values straight on
 * and keep nothing here.
 */
#include "garage/PauseMenu.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/ui/Slider.hpp"
#include "settings/ConfigurarVolumes.hpp"

namespace boleia {

void PauseMenu::start() {
  // The time scale belongs to the engine, not to this component, so a 0 set earlier would
  // otherwise still hold here.
  engine().time().setTimeScale(1);
}

void PauseMenu::update() {
  // Escape while the settings wait for a key to bind is theirs.
  const Input& input = engine().input();
  if (input.actionsMuted() || !input.keyDown(Key::Escape)) return;
  if (isPaused) {
    Resume();
  } else {
    Pause();
  }
}

void PauseMenu::Pause() {
  isPaused = true;
  engine().time().setTimeScale(0);
  if (pauseMenuUI) pauseMenuUI->setActive(true);
  // Placing the slider without notifying keeps this from passing for a change by the player.
  if (Slider* s = volumeSlider.get()) s->setValueWithoutNotify(engine().audio().masterVolume);
}

void PauseMenu::Resume() {
  isPaused = false;
  engine().time().setTimeScale(1);
  if (pauseMenuUI) pauseMenuUI->setActive(false);
}

void PauseMenu::QuitGame() {
  engine().app().quit();
}

void PauseMenu::SetVolume(float volume) {
  ConfigurarVolumes::storeMaster(engine(), volume);
}

void PauseMenu::SetQuality(std::int32_t qualityIndex) {
  engine().quality().setLevel(qualityIndex, true);
}

BOLEIA_COMPONENT(PauseMenu) {
  t.field("pauseMenuUI", &PauseMenu::pauseMenuUI);
  t.field("volumeSlider", &PauseMenu::volumeSlider);
  t.field("isPaused", &PauseMenu::isPaused);
  t.op("Pause", &PauseMenu::Pause);
  t.op("Resume", &PauseMenu::Resume);
  t.op("QuitGame", &PauseMenu::QuitGame);
  t.op("SetVolume", &PauseMenu::SetVolume);
  t.op("SetQuality", &PauseMenu::SetQuality);
}

}  // namespace boleia
