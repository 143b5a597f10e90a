/*
 * Looks up the engine's interface layer among its services and registers a new one when there is
 * none yet.
 */
#include "platform/ui/UiLayer.hpp"

#include <memory>

#include "platform/core/Engine.hpp"
#include "platform/ui/Canvas.hpp"

namespace boleia {

UiLayer& UiLayer::of(Engine& engine) {
  if (auto* layer = engine.services().get<UiLayer>()) return *layer;
  return engine.services().provide(std::make_shared<UiLayer>());
}

}  // namespace boleia
