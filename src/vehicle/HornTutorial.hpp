#pragma once
// The horn button of the driving controls. Pressing it plays the horn and
// shrinks the button; releasing it lets the horn sound minHornDuration more
// and then stops it and springs the button back. A horn that ends by itself
// while the button is held springs the button back on its own. The H key is
// the same button on a keyboard.

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/Sequence.hpp"
#include "platform/ui/Widget.hpp"

namespace boleia {

class AudioSource;

class HornTutorial : public Component, public PointerHandler {
 public:
  ComponentRef<AudioSource> hornSound;
  float minHornDuration = 0.05f;
  bool stopPending = false;
  glm::vec2 hornAnimationScale{0.9f, 0.9f};
  float animationSpeed = 10.f;
  Transform* horn = nullptr;
  glm::vec3 initialHornScale{1.f};

  void start() override;
  void update() override;
  void onPointerDown() override;
  void onPointerUp() override;

 private:
  bool hornPlaying() const;
  void StartHorn();
  void StopHorn();
  void PlayHornAnimation();
  void StopHornAnimation();
  void startAnimation(glm::vec3 target);
  Sequence StopHornDelayed();
  Sequence AnimateHorn(glm::vec3 newScale);
  Sequence CheckIfSoundFinished();
  SequenceId runningAnimation_;
};

}  // namespace boleia
