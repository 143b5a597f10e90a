/*
 * Connects a camera to the engine: awake() turns the scene's texture name into a texture, enabling
 * and disabling move the camera in and out of the RenderWorld's cameras, and render() passes it to
 * the CameraRenderer service.
 */
#include "platform/render/Camera.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/render/Texture.hpp"
#include "platform/resources/ResourceLibrary.hpp"

namespace boleia {

BOLEIA_COMPONENT(Camera) {
  t.field("fieldOfView", &Camera::fieldOfView);
  t.field("nearClipPlane", &Camera::nearClipPlane);
  t.field("farClipPlane", &Camera::farClipPlane);
  t.field("backgroundColor", &Camera::backgroundColor);
  t.field("depth", &Camera::depth);
  t.field("targetTexture", &Camera::targetTextureName);
  t.field("mirrorImage", &Camera::mirrorImage);
  t.op("render", &Camera::render);
}

void Camera::render() {
  ++renderCount_;
  lastRenderFrame_ = engine().time().frameCount();
  // Marked again here because targetTexture is public and may have been assigned after awake()
  // ran.
  if (targetTexture) targetTexture->setRenderTarget(true);
  if (auto* renderer = engine().services().get<CameraRenderer>()) renderer->renderCamera(*this);
}

void Camera::onEnable() {
  RenderWorld::of(engine()).cameras.join(*this, member_);
}

void Camera::onDisable() {
  member_.leave();
}

void Camera::awake() {
  // A texture already assigned wins over the name, which is then not looked up.
  if (!targetTexture && !targetTextureName.empty()) {
    targetTexture = ResourceLibrary::of(engine()).texture(targetTextureName);
    // A failed lookup only warns: targetTexture stays null, which means the screen.
    if (!targetTexture)
      engine().log().warn("{} (Camera): no texture named '{}' in the resource library", gameObject().path(),
                          targetTextureName);
  }
  if (targetTexture) targetTexture->setRenderTarget(true);
}

}  // namespace boleia
