#pragma once
// The cab door: the driver gets out of a stopped truck and back in.
//
// In the cab, `exitButton` ("SAIR DO CAMINHÃO") shows while the truck is
// slower than `stoppedSpeed`; `Sair` (or F) parks the truck with its
// handbrake on, ignores its driving controls, hides `drivingControls` and
// the chase camera and puts the driver (`character`, with its own
// first-person camera) on the ground beside the door, facing the way the
// truck faces. On foot, `enterButton` ("ENTRAR") shows within `reach` of the
// door; `Entrar` (or F) hides the driver and hands the view and the
// controls back to the truck, its handbrake still on. A truck sent to
// another city while the driver walks (CIDADES) takes the driver along: the
// driver is back in the cab once the truck is more than `leftBehind` metres
// from where it was parked.

#include <glm/vec3.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class Handbrake;
class VehicleController;

class PortaDaCabine : public Component {
 public:
  ComponentRef<VehicleController> vehicle;
  ComponentRef<Handbrake> handbrake;
  ObjectRef<> character;
  ObjectRef<> chaseCamera;
  ObjectRef<> drivingControls;
  ObjectRef<> footControls;
  ObjectRef<> exitButton;
  ObjectRef<> enterButton;
  glm::vec3 door{-2.0f, -0.9f, 2.2f};  // beside the driver's door, a little above the ground; truck's axes
  float reach = 3.f;                   // metres from the door that let the driver in
  float stoppedSpeed = 0.5f;           // m/s
  float leftBehind = 20.f;             // metres
  bool onFoot = false;

  // Bound to the two buttons.
  void Sair();
  void Entrar();

  void start() override;
  void update() override;

 private:
  glm::vec3 doorPlace() const;
  bool stopped() const;
  bool nearDoor() const;
  glm::vec3 parkedAt_{0.f};
};

}  // namespace boleia
