/*
 * Gathers stick and touch input into one turn per frame, adds it to yaw and pitch within their
 * limits, and hands the result to the chase camera. A timer since the last input decides, together
 * with the truck's speed, when both angles shrink back to 0.
 */
#include "vehicle/CameraOrbit.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "packages/onfoot/TouchLookArea.hpp"
#include "packages/vehicle/ChaseCamera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/physics/RigidBody.hpp"

namespace boleia {

BOLEIA_COMPONENT(CameraOrbit) {
  t.field("camera", &CameraOrbit::camera);
  t.field("lookArea", &CameraOrbit::lookArea);
  t.field("stickRate", &CameraOrbit::stickRate);
  t.field("returnDelay", &CameraOrbit::returnDelay);
  t.field("returnRate", &CameraOrbit::returnRate);
  t.field("movingKmh", &CameraOrbit::movingKmh);
  t.field("yawLimit", &CameraOrbit::yawLimit);
  t.field("pitchMin", &CameraOrbit::pitchMin);
  t.field("pitchMax", &CameraOrbit::pitchMax);
  t.field("yaw", &CameraOrbit::yaw);
  t.field("pitch", &CameraOrbit::pitch);
  t.field("sinceInput", &CameraOrbit::sinceInput);
}

namespace {
// One step of `step` degrees toward 0.
float toward0(float v, float step) {
  // The last step lands on 0 and cannot overshoot: with a step of 1.5, 5 becomes 3.5 and 1 becomes
  // 0.
  return std::abs(v) <= step ? 0.f : v - std::copysign(step, v);
}
}  // namespace

// A missing camera, target or body counts as standing still, so the view then never swings back.
// The factor 3.6 turns m/s into km/h.
bool CameraOrbit::truckMoving() const {
  const ChaseCamera* cam = camera.get();
  const GameObject* truck = cam ? cam->target.get() : nullptr;
  const RigidBody* body = truck ? truck->getComponent<RigidBody>() : nullptr;
  return body && glm::length(body->velocity()) * 3.6f > movingKmh;
}

void CameraOrbit::update() {
  const float dt = engine().time().deltaTime();
  constexpr float kDeadZone = 0.15f;
  glm::vec2 turn(0.f);
  const Input& input = engine().input();
  const float sx = input.axis(Axis::LookX), sy = input.axis(Axis::LookY);
  if (std::abs(sx) > kDeadZone) turn.x += sx * stickRate * dt;
  if (std::abs(sy) > kDeadZone) turn.y += sy * stickRate * dt;
  bool held = false;
  if (TouchLookArea* area = lookArea.get()) {
    // The stick gives a rate and is scaled by the frame time; the drag is added as it comes.
    turn += area->take();
    held = area->held;
  }
  // A finger resting on the area counts as input even without moving, which holds the view where
  // it is.
  if (turn.x != 0.f || turn.y != 0.f || held) {
    sinceInput = 0.f;
  } else {
    sinceInput += dt;
  }
  yaw += turn.x;
  // A free yaw wraps to within ±180, so 190 becomes -170 and the return takes the shorter way.
  yaw = yawLimit >= 180.f ? std::remainder(yaw, 360.f) : std::clamp(yaw, -yawLimit, yawLimit);
  // std::clamp needs its lower bound no higher than its upper one; if pitchMin is set above
  // pitchMax, the pitch is held at pitchMax.
  pitch = std::clamp(pitch + turn.y, std::min(pitchMin, pitchMax), pitchMax);
  // The timer also runs while the truck stands, so after a long stop the return starts as soon as
  // it moves.
  if (sinceInput >= returnDelay && truckMoving()) {
    yaw = toward0(yaw, returnRate * dt);
    pitch = toward0(pitch, returnRate * dt);
  }
  if (ChaseCamera* cam = camera.get()) {
    cam->orbitYaw = yaw;
    cam->orbitPitch = pitch;
  }
}

}  // namespace boleia
