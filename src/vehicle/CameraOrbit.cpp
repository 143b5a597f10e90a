#include "vehicle/CameraOrbit.hpp"

#include <algorithm>
#include <cmath>

#include "packages/onfoot/TouchLookArea.hpp"
#include "packages/vehicle/ChaseCamera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

BOLEIA_COMPONENT(CameraOrbit) {
  t.field("camera", &CameraOrbit::camera);
  t.field("lookArea", &CameraOrbit::lookArea);
  t.field("stickRate", &CameraOrbit::stickRate);
  t.field("returnDelay", &CameraOrbit::returnDelay);
  t.field("returnRate", &CameraOrbit::returnRate);
  t.field("sinceInput", &CameraOrbit::sinceInput);
}

void CameraOrbit::update() {
  ChaseCamera* cam = camera.get();
  if (!cam) return;
  const float dt = engine().time().deltaTime();
  constexpr float kDeadZone = 0.15f;
  float turn = 0.f;
  const float stick = engine().input().axis(Axis::LookX);
  if (std::abs(stick) > kDeadZone) turn += stick * stickRate * dt;
  bool held = false;
  if (TouchLookArea* area = lookArea.get()) {
    turn += area->take().x;
    held = area->held;
  }
  if (turn != 0.f || held) {
    sinceInput = 0.f;
  } else {
    sinceInput += dt;
  }
  float yaw = std::remainder(cam->orbitYaw + turn, 360.f);
  if (sinceInput >= returnDelay) {
    const float step = returnRate * dt;
    yaw = std::abs(yaw) <= step ? 0.f : yaw - std::copysign(step, yaw);
  }
  cam->orbitYaw = yaw;
}

}  // namespace boleia
