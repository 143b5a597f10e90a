#pragma once
// The truck's two rear-view mirrors. Each mirror camera draws into its own
// render target, which the mirror surface's material shows. The cameras
// never draw by themselves: this component renders both by hand at most
// renderFramerate times per second of game time (the excess time is
// dropped at each refresh) and not at all while the game is paused. When
// the mirrors are off their surfaces are hidden and their materials lose
// the image. The render targets' size follows the quality level.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class Camera;
class Material;
class Texture;

class VehicleMirrors : public Component {
 public:
  bool mirrorEnabled = false;
  ComponentRef<Camera> leftCam;
  ComponentRef<Camera> rightCam;
  std::shared_ptr<Texture> leftTexture;
  std::shared_ptr<Texture> rightTexture;
  std::shared_ptr<Material> LeftMat;
  std::shared_ptr<Material> RightMat;
  ObjectRef<> leftMirrorObj;
  ObjectRef<> rightMirrorObj;
  float renderFramerate = 15.f;
  float elapsed = 0.f;
  float frameTime = 0.f;

  // Scene fields "leftTexture", "rightTexture", "LeftMat", "RightMat":
  // resource names looked up at creation. A target missing from the
  // library is made here (and added under its name).
  std::string leftTextureName;
  std::string rightTextureName;
  std::string leftMatName;
  std::string rightMatName;

  // Bound to the mirror switch.
  void SwitchMirror();
  void SetEnableMirror(bool enabled);

  void awake() override;
  void start() override;
  void onEnable() override;
  void update() override;

 private:
  void UpdateMirror();
  void Render();
  // The targets' size follows the quality level.
  void fitTargets();
  int qualityChanges_ = -1;
};

}  // namespace boleia
