#pragma once
// Engine time. Game code reads it; only the engine advances it.

#include <cstdint>

namespace boleia {

class Time {
 public:
  // Scaled game time in seconds since the engine started.
  double time() const { return time_; }
  // Scaled duration of this frame (the fixed step inside a physics step).
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  double unscaledTime() const { return unscaledTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(float step) { fixedDeltaTime_ = step > 0.f ? step : fixedDeltaTime_; }
  // Exponentially smoothed scaled frame duration.
  float smoothDeltaTime() const { return smoothDeltaTime_; }
  std::uint64_t frameCount() const { return frameCount_; }
  double fixedTime() const { return fixedTime_; }
  bool inFixedStep() const { return inFixedStep_; }

 private:
  friend class Engine;
  void beginFrame(double unscaledDt) {
    unscaledDeltaTime_ = static_cast<float>(unscaledDt);
    unscaledTime_ += unscaledDt;
    deltaTime_ = static_cast<float>(unscaledDt * timeScale_);
    time_ += unscaledDt * timeScale_;
    smoothDeltaTime_ =
        frameCount_ == 0 ? deltaTime_ : smoothDeltaTime_ + (deltaTime_ - smoothDeltaTime_) * 0.2f;
    ++frameCount_;
  }

  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedTime_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float smoothDeltaTime_ = 0;
  float timeScale_ = 1;
  float fixedDeltaTime_ = 0.02f;
  std::uint64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace boleia
