/*
 * Sounds the horn and scales its button while pressed, with the key and the pointer sharing the
 * same two handlers. A press starts the sound, the growing animation and a repeating check for the
 * sound's end; a release starts a delayed stop. Whichever ends the sound, the button is animated
 * back to the scale saved in start.
 */
#include "vehicle/HornTutorial.hpp"

#include <algorithm>

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Input.hpp"
#include "platform/core/KeyBindings.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

BOLEIA_COMPONENT(HornTutorial) {
  t.field("hornSound", &HornTutorial::hornSound);
  t.field("minHornDuration", &HornTutorial::minHornDuration);
  t.field("stopPending", &HornTutorial::stopPending);
  t.field("hornAnimationScale", &HornTutorial::hornAnimationScale);
  t.field("animationSpeed", &HornTutorial::animationSpeed);
  t.field("horn", &HornTutorial::horn);
  t.field("initialHornScale", &HornTutorial::initialHornScale);
  t.op("onPointerDown", &HornTutorial::onPointerDown);
  t.op("onPointerUp", &HornTutorial::onPointerUp);
}

namespace {
// The engine's vector equality: squared distance below 1e-10.
bool sameScale(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}
}  // namespace

void HornTutorial::start() {
  horn = &transform();
  initialHornScale = horn->localScale();
}

void HornTutorial::update() {
  const Input& input = engine().input();
  if (input.actionDown(Action::Buzina)) onPointerDown();
  if (input.actionUp(Action::Buzina)) onPointerUp();
}

bool HornTutorial::hornPlaying() const {
  const AudioSource* sound = hornSound.get();
  return sound && sound->isPlaying();
}

void HornTutorial::onPointerDown() {
  // A press while the horn sounds is ignored, so it neither restarts the sound nor adds a second
  // chain of checks.
  if (hornPlaying()) return;
  StartHorn();
  startSequence(CheckIfSoundFinished());
}

void HornTutorial::onPointerUp() {
  // stopPending lets one delayed stop wait at a time; further releases meanwhile do nothing.
  if (hornPlaying() && !stopPending) startSequence(StopHornDelayed());
}

void HornTutorial::StartHorn() {
  if (AudioSource* sound = hornSound.get()) sound->play();
  PlayHornAnimation();
}

void HornTutorial::StopHorn() {
  if (AudioSource* sound = hornSound.get(); sound && sound->isPlaying()) sound->stop();
  StopHornAnimation();
}

void HornTutorial::startAnimation(glm::vec3 target) {
  // The earlier animation is stopped first, or two sequences would write the scale in the same
  // frame. The new one sets out from the scale reached so far.
  if (runningAnimation_.valid()) stopSequence(runningAnimation_);
  runningAnimation_ = startSequence(AnimateHorn(target));
}

void HornTutorial::PlayHornAnimation() {
  startAnimation({hornAnimationScale.x, hornAnimationScale.y, 0.f});
}

void HornTutorial::StopHornAnimation() {
  startAnimation(initialHornScale);
}

Sequence HornTutorial::StopHornDelayed() {
  stopPending = true;
  // The wait counts from the release: held for 1 s with minHornDuration at 0.5, the horn is
  // stopped after 1.5 s.
  co_await wait::seconds(minHornDuration);
  StopHorn();
  stopPending = false;
}

Sequence HornTutorial::AnimateHorn(glm::vec3 newScale) {
  float progress = 0.f;
  Transform& button = transform();
  const glm::vec3 startScale = button.localScale();
  // Replaces the caller's z, so the 0 from PlayHornAnimation does not flatten the button.
  newScale.z = 1.f;
  while (!sameScale(button.localScale(), newScale)) {
    progress += animationSpeed * engine().time().deltaTime();
    // The clamp stops the last step from overshooting, which lets the loop's comparison end it.
    // With animationSpeed at 4 the change takes about 0.25 s.
    button.setLocalScale(startScale + (newScale - startScale) * std::clamp(progress, 0.f, 1.f));
    co_await wait::nextFrame();
  }
}

Sequence HornTutorial::CheckIfSoundFinished() {
  co_await wait::seconds(0.1f);
  // Already back at rest, as after StopHorn, so the chain of checks ends. Otherwise it starts
  // itself again every 0.1 s until the sound has run out.
  if (sameScale(transform().localScale(), initialHornScale)) co_return;
  if (hornPlaying())
    startSequence(CheckIfSoundFinished());
  else
    StopHornAnimation();
}

}  // namespace boleia
