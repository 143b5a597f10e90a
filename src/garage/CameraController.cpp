/*
 * Moves the camera object to the pose of a listed viewpoint, spread over frames by a coroutine.
 * The numbered operations pick an index, MoveToPosition reads the pose there, and DoMove blends
 * from the current pose to it.
 */
#include "garage/CameraController.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

void CameraController::MoveToPosition(std::size_t index) {
  // An index past the end throws, while an empty entry is ignored. The pose is read once, so a
  // target that moves later is not followed.
  const GameObject* target = cameraPositions.at(index).get();
  if (!target) return;
  startSequence(DoMove(target->transform().position(), target->transform().rotation()));
}

// The arguments are taken by value because the coroutine goes on after its caller has returned,
// when references would dangle.
Sequence CameraController::DoMove(glm::vec3 targetPosition, glm::quat targetRotation) {
  float elapsed = 0;
  const float total = 1.0f;
  const glm::vec3 startPosition = transform().position();
  const glm::quat startRotation = transform().rotation();
  while (elapsed < total) {
    const float t = elapsed / total;
    transform().setPosition(startPosition + (targetPosition - startPosition) * std::clamp(t, 0.f, 1.f));
    transform().setRotation(glm::slerp(startRotation, targetRotation, t));
    // Time is added after the pose is written, so the first pass shows the start pose. Frames of
    // 0.25 s give t = 0, 0.25, 0.5 and 0.75.
    elapsed += engine().time().deltaTime();
    co_await wait::nextFrame();
  }
  // The loop ends before t reaches 1, so the exact target is written here.
  transform().setPosition(targetPosition);
  transform().setRotation(targetRotation);
}

BOLEIA_COMPONENT(CameraController) {
  t.field("cameraPositions", &CameraController::cameraPositions);
  t.op("MoveToPosition1", &CameraController::MoveToPosition1);
  t.op("MoveToPosition2", &CameraController::MoveToPosition2);
  t.op("MoveToPosition3", &CameraController::MoveToPosition3);
  t.op("MoveToPosition4", &CameraController::MoveToPosition4);
  t.op("MoveToPosition5", &CameraController::MoveToPosition5);
  t.op("MoveToPosition6", &CameraController::MoveToPosition6);
  t.op("MoveToPosition7", &CameraController::MoveToPosition7);
  t.op("MoveToPosition8", &CameraController::MoveToPosition8);
  t.op("MoveToPosition9", &CameraController::MoveToPosition9);
  t.op("MoveToPosition10", &CameraController::MoveToPosition10);
  t.op("MoveToPosition11", &CameraController::MoveToPosition11);
  t.op("MoveToPosition12", &CameraController::MoveToPosition12);
  t.op("MoveToOriginalPosition", &CameraController::MoveToOriginalPosition);
  t.op("MoveToPosition13", &CameraController::MoveToPosition13);
  t.op("MoveToPosition14", &CameraController::MoveToPosition14);
  t.check([](const CameraController& c, ComponentCheck& k) {
    k.needEntries("cameraPositions", c.cameraPositions.size(), 1,
                  "every move goes to one of these viewpoints");
    // MoveToPosition14 uses index 14, the highest, hence 15 entries; the original position sits at
    // index 12.
    if (c.cameraPositions.size() < 15)
      k.warning("cameraPositions",
                "has " + std::to_string(c.cameraPositions.size()) +
                    " viewpoints; the moves use 15 (MoveToPosition1 to 14 and the original)");
  });
}

}  // namespace boleia
