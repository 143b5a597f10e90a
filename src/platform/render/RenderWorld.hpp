#pragma once
// What there is to draw: the enabled mesh renderers, lights and cameras of
// active objects, each in join order. Components join in onEnable and leave
// in onDisable (see platform/core/World.hpp); the renderer walks these lists,
// never the object tree.

#include "platform/core/World.hpp"

namespace boleia {

class Engine;
class MeshRenderer;
class Light;
class Camera;

class RenderWorld {
 public:
  // The engine's render world, made on first use (an engine service).
  static RenderWorld& of(Engine& engine);

  World<MeshRenderer> renderers;
  World<Light> lights;
  World<Camera> cameras;
};

}  // namespace boleia
