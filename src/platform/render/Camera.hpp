#pragma once
// A camera. An enabled camera draws every frame into its target (the screen
// when it has none); a disabled one draws only when render() is called, as
// the mirror cameras are.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Color.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/World.hpp"

namespace boleia {

class Texture;
class Camera;

// The renderer, when there is one, offered as an engine service; without it
// render() only counts.
class CameraRenderer {
 public:
  virtual ~CameraRenderer() = default;
  virtual void renderCamera(Camera& camera) = 0;
};

class Camera : public Component {
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
  // Cameras with higher depth draw later (on top).
  std::int32_t depth = 0;
  // Null: the screen. A texture given here is marked as a render target.
  std::shared_ptr<Texture> targetTexture;
  // Scene field "targetTexture": a name looked up at creation.
  std::string targetTextureName;
  // Its picture turned left for right, as a mirror shows what it sees.
  bool mirrorImage = false;

  // Draws once now, whether the camera is enabled or not.
  void render();
  std::uint64_t renderCount() const { return renderCount_; }
  // The engine frame of the last render() (0: never).
  std::uint64_t lastRenderFrame() const { return lastRenderFrame_; }

  void awake() override;
  // In the render world while enabled on an active object.
  void onEnable() override;
  void onDisable() override;
  const WorldMember<Camera>& renderMember() const { return member_; }

 private:
  WorldMember<Camera> member_;
  std::uint64_t renderCount_ = 0;
  std::uint64_t lastRenderFrame_ = 0;
};

}  // namespace boleia
