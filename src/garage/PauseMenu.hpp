#pragma once
// Pause and resume by button or by the back key, with the pause panel's
// volume and quality controls.

#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class PauseMenu : public Component {
 public:
  ObjectRef<> pauseMenuUI;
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
