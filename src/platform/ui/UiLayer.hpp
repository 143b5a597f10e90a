#pragma once
// The interface layer: every enabled canvas of an active object, in join
// order (canvases join in onEnable, leave in onDisable; see
// platform/core/World.hpp). Drawing and touch start from these canvases, by
// sorting order, instead of walking the object tree.
//
// It also holds the player's interface scale: one factor every canvas's
// scale is multiplied by (larger for a small phone, smaller for a large
// monitor), set by the settings; and the screen's safe area: the insets, in
// window pixels, that a phone's notch or rounded corners take from each
// side. Canvases lay their widgets out in the window less the insets (a
// panel's backdrop still covers the whole window). The platform sets them
// where it can tell (SDL 2 cannot); the runner's `safe-area` sets them too.

#include "platform/core/World.hpp"

namespace boleia {

class Engine;
class Canvas;

struct SafeInsets {
  float left = 0, top = 0, right = 0, bottom = 0;  // pixels
  bool operator==(const SafeInsets&) const = default;
};

class UiLayer {
 public:
  static constexpr float kMinScale = 0.5f;
  static constexpr float kMaxScale = 2.f;

  // The engine's interface layer, made on first use (an engine service).
  static UiLayer& of(Engine& engine);

  World<Canvas> canvases;

  float scale() const { return scale_; }
  // Clamped to kMinScale..kMaxScale; NaN is ignored.
  void setScale(float scale);

  const SafeInsets& safeInsets() const { return insets_; }
  // Negative and NaN insets count as 0.
  void setSafeInsets(SafeInsets insets);

 private:
  float scale_ = 1.f;
  SafeInsets insets_;
};

}  // namespace boleia
