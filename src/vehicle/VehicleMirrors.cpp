/*
 * Draws two mirror cameras by hand into textures. awake() finds or makes the textures, finds the
 * materials and sizes the targets; start() hands those targets to the cameras, so it relies on
 * awake() having run. update() follows quality changes and times the refresh, and Render() does
 * the drawing, only while mirrorEnabled is set.
 */
#include "vehicle/VehicleMirrors.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/QualityProfile.hpp"
#include "platform/render/Texture.hpp"
#include "platform/resources/ResourceLibrary.hpp"

namespace boleia {

BOLEIA_COMPONENT(VehicleMirrors) {
  t.field("mirrorEnabled", &VehicleMirrors::mirrorEnabled);
  t.field("leftCam", &VehicleMirrors::leftCam);
  t.field("rightCam", &VehicleMirrors::rightCam);
  t.field("leftTexture", &VehicleMirrors::leftTextureName);
  t.field("rightTexture", &VehicleMirrors::rightTextureName);
  t.field("LeftMat", &VehicleMirrors::leftMatName);
  t.field("RightMat", &VehicleMirrors::rightMatName);
  t.field("leftMirrorObj", &VehicleMirrors::leftMirrorObj);
  t.field("rightMirrorObj", &VehicleMirrors::rightMirrorObj);
  t.field("renderFramerate", &VehicleMirrors::renderFramerate);
  t.field("elapsed", &VehicleMirrors::elapsed);
  t.field("frameTime", &VehicleMirrors::frameTime);
  t.op("SwitchMirror", &VehicleMirrors::SwitchMirror);
  t.op("SetEnableMirror", &VehicleMirrors::SetEnableMirror);
}

void VehicleMirrors::awake() {
  ResourceLibrary& library = ResourceLibrary::of(engine());
  auto target = [&](std::shared_ptr<Texture>& texture, const std::string& name) {
    if (texture || name.empty()) return;
    texture = library.texture(name);
    if (!texture) {
      // The 2 by 1 size is only a start, since fitTargets() resizes it at the end of awake().
      // Adding it to the library lets a later lookup by the same name get this texture.
      texture = std::make_shared<Texture>(2, 1, name);
      library.add(name, texture);
    }
  };
  target(leftTexture, leftTextureName);
  target(rightTexture, rightTextureName);
  auto material = [&](std::shared_ptr<Material>& mat, const std::string& name) {
    if (mat || name.empty()) return;
    if (!(mat = library.material(name)))
      engine().log().warn("{} (VehicleMirrors): no material named '{}' in the resource library",
                          gameObject().path(), name);
  };
  material(LeftMat, leftMatName);
  material(RightMat, rightMatName);
  fitTargets();
}

void VehicleMirrors::fitTargets() {
  // Noting the change count here is what stops update() from calling this again every frame.
  qualityChanges_ = engine().quality().changes();
  const int side = qualityProfile(engine().quality().level()).mirrorSize;
  for (Texture* texture : {leftTexture.get(), rightTexture.get()}) {
    if (!texture) continue;
    texture->setRenderTarget(true);
    // Targets are twice as wide as high: a mirrorSize of 256 gives 512 by 256. An unchanged size
    // skips the resize.
    if (texture->width() != 2 * side || texture->height() != side) texture->resize(2 * side, side);
  }
}

void VehicleMirrors::start() {
  Camera* cams[] = {leftCam.get(), rightCam.get()};
  const std::shared_ptr<Texture>* targets[] = {&leftTexture, &rightTexture};
  for (int i = 0; i < 2; ++i) {
    if (!cams[i]) continue;
    cams[i]->setEnabled(false);
    cams[i]->mirrorImage = true;  // the glass shows the road behind left for right
    // A camera whose texture name was left empty keeps the target it already had.
    if (*targets[i]) cams[i]->targetTexture = *targets[i];
  }
  UpdateMirror();
  Render();
}

void VehicleMirrors::onEnable() {
  // Draws at once instead of waiting for the refresh interval to pass.
  Render();
}

void VehicleMirrors::update() {
  // Comes before the pause test, so a quality change made while paused still resizes the targets.
  if (engine().quality().changes() != qualityChanges_) fitTargets();
  if (engine().time().timeScale() == 0.f) return;
  frameTime = 1.f / renderFramerate;
  if (frameTime > 0.f) {
    elapsed += engine().time().deltaTime();
    // At 15 per second frameTime is about 0.067 s. With frames of 0.02 s the fourth brings elapsed
    // to 0.08, which renders and drops the extra 0.013.
    if (elapsed < frameTime) return;
    elapsed = 0.f;
  }
  Render();
}

void VehicleMirrors::SwitchMirror() {
  mirrorEnabled = !mirrorEnabled;
  UpdateMirror();
}

void VehicleMirrors::SetEnableMirror(bool enabled) {
  mirrorEnabled = enabled;
}

void VehicleMirrors::UpdateMirror() {
  if (GameObject* left = leftMirrorObj.get()) left->setActive(mirrorEnabled);
  if (GameObject* right = rightMirrorObj.get()) right->setActive(mirrorEnabled);
  if (LeftMat) LeftMat->setMainTexture(mirrorEnabled ? leftTexture : nullptr);
  if (RightMat) RightMat->setMainTexture(mirrorEnabled ? rightTexture : nullptr);
}

void VehicleMirrors::Render() {
  if (!mirrorEnabled) return;
  if (Camera* left = leftCam.get()) left->render();
  if (Camera* right = rightCam.get()) right->render();
}

}  // namespace boleia
