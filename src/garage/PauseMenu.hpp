#pragma once
// Pause and resume by button or by the back key, with the pause panel's
// volume and quality controls. The volume is the master volume of the
// settings' SOM page, remembered under the same key; the panel's slider is
// put at it whenever the pause opens.

#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class Slider;

class PauseMenu : public Component {
 public:
  ObjectRef<> pauseMenuUI;
  ComponentRef<Slider> volumeSlider;  // optional: the pause panel's volume
  bool isPaused = false;

  void start() override;
  void update() override;

  void Pause();
  void Resume();
  void QuitGame();
  void SetVolume(float volume);
  void SetQuality(std::int32_t qualityIndex);
};

}  // namespace boleia
