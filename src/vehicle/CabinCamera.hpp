#pragma once
// The second view: from the driver's seat. On the main camera's object,
// beside the ChaseCamera it stands in for; C (Y on a gamepad) or the
// interface's CÂMERA button (`toggle`) switches between the two, and the
// choice is remembered (the "CameraCabine" preference). In the cab the
// camera sits at the eye point ("Olhos") of the chosen model's interior
// (`interiors`, one per entry of the truck's CaminhaoEscolhido list, shown
// only then), looks ahead (`restYaw`, `restPitch`) turned by the player's
// look (the CameraOrbit's yaw and pitch, held within the cab's limits), widens to `fieldOfView`,
// hides what would stand in the way from inside (`hideInCabin`: the
// windscreens) and the listener hears the world through the closed cab
// (AudioListener.inside).

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class AudioListener;
class CameraOrbit;
class CaminhaoEscolhido;
class ChaseCamera;
class Camera;

class CabinCamera : public Component {
 public:
  ComponentRef<ChaseCamera> chase;
  ComponentRef<CameraOrbit> orbit;
  ComponentRef<Camera> camera;
  ComponentRef<AudioListener> listener;
  ComponentRef<CaminhaoEscolhido> models;
  std::vector<ObjectRef<>> interiors;
  std::vector<ObjectRef<>> hideInCabin;
  float fieldOfView = 72.f;     // vertical, degrees, in the cab
  float nearClipPlane = 0.05f;  // the wheel is half a metre away
  // Where the driver looks with no look input: a little to the right (the
  // seat is on the left: the road and both mirrors in view) and down onto
  // the gauges.
  float restYaw = 6.f;
  float restPitch = -10.f;
  float lookYawLimit = 140.f;  // degrees either way the driver turns the head
  float lookPitchMin = -45.f;
  float lookPitchMax = 35.f;
  bool inCabin = false;  // the view now (settable: the next frame follows it)

  // The interface's button and the key: the other view, remembered.
  void toggle();
  void setCabin(bool cabin);

  void start() override;
  void update() override;
  void lateUpdate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  // The view as `inCabin` says, when it is not so yet (or the model changed).
  void apply();
  void show(bool cabin);
  GameObject* interior() const;

  bool started_ = false;
  bool applied_ = false;  // a view has been set up
  bool shownCabin_ = false;
  GameObject* shownInterior_ = nullptr;
  GameObject* eye_ = nullptr;  // the shown interior's "Olhos"
  // The chase view's settings, put back on leaving the cab.
  float chaseFov_ = 60.f, chaseNear_ = 0.3f;
  float chaseYawLimit_ = 180.f, chasePitchMin_ = -35.f, chasePitchMax_ = 12.f;
};

}  // namespace boleia
