/*
 * Provides the engine's one shared interface layer, and limits the scale and insets before
 * canvases lay themselves out with them.
 */
#include "platform/ui/UiLayer.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Engine.hpp"
#include "platform/ui/Canvas.hpp"

namespace boleia {

UiLayer& UiLayer::of(Engine& engine) {
  if (auto* layer = engine.services().get<UiLayer>()) return *layer;
  return engine.services().provide(std::make_shared<UiLayer>());
}

void UiLayer::setScale(float scale) {
  if (std::isnan(scale)) return;
  // A scale of 3 is stored as 2 and 0 as 0.5, so layouts can divide by it.
  scale_ = std::clamp(scale, kMinScale, kMaxScale);
}

void UiLayer::setSafeInsets(SafeInsets insets) {
  auto clean = [](float v) { return std::isnan(v) ? 0.f : std::max(0.f, v); };
  insets_ = {clean(insets.left), clean(insets.top), clean(insets.right), clean(insets.bottom)};
}

}  // namespace boleia
