#pragma once
// The interface layer: every enabled canvas of an active object, in join
// order (canvases join in onEnable, leave in onDisable; see
// platform/core/World.hpp). Drawing and touch start from these canvases, by
// sorting order, instead of walking the object tree.

#include "platform/core/World.hpp"

namespace boleia {

class Engine;
class Canvas;

class UiLayer {
 public:
  // The engine's interface layer, made on first use (an engine service).
  static UiLayer& of(Engine& engine);

  World<Canvas> canvases;
};

}  // namespace boleia
