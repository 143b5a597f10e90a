#pragma once
// What the engine needs of the store that keeps the saved game (the
// preferences store in platform/prefs implements it): an auto-save check at
// the end of every frame, and a save when the game quits or goes to the
// background. The engine owns the store it is given.

namespace boleia {

class SaveStore {
 public:
  virtual ~SaveStore() = default;
  // Once per frame, after the frame's game code, with the unscaled engine
  // time in seconds.
  virtual void tick(double unscaledNow) = 0;
  // The game is quitting: save now and settle the files.
  virtual void onQuit() = 0;
  // The game went to the background (it may be killed there): save now.
  virtual void onBackground() = 0;
};

}  // namespace boleia
