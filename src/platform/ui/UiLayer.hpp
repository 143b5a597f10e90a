#pragma once
// The interface layer: every enabled canvas of an active object, in join
// order (canvases join in onEnable, leave in onDisable; see
// platform/core/World.hpp). Drawing and touch start from these canvases, by
// sorting order, instead of walking the object tree.
//
// It also holds the player's interface scale: one factor every canvas's
// scale is multiplied by (larger for a small phone, smaller for a large
// monitor), set by the settings.

#include "platform/core/World.hpp"

namespace boleia {

class Engine;
class Canvas;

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

 private:
  float scale_ = 1.f;
};

}  // namespace boleia
