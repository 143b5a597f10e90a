#pragma once
// The garage camera glides to a viewpoint in one second of game time.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class CameraController : public Component {
 public:
  // The objects whose world pose the camera moves to.
  std::vector<ObjectRef<>> cameraPositions;

  void MoveToPosition1() { MoveToPosition(0); }
  void MoveToPosition2() { MoveToPosition(1); }
  void MoveToPosition3() { MoveToPosition(2); }
  void MoveToPosition4() { MoveToPosition(3); }
  void MoveToPosition5() { MoveToPosition(4); }
  void MoveToPosition6() { MoveToPosition(5); }
  void MoveToPosition7() { MoveToPosition(6); }
  void MoveToPosition8() { MoveToPosition(7); }
  void MoveToPosition9() { MoveToPosition(8); }
  void MoveToPosition10() { MoveToPosition(9); }
  void MoveToPosition11() { MoveToPosition(10); }
  void MoveToPosition12() { MoveToPosition(11); }
  void MoveToOriginalPosition() { MoveToPosition(12); }
  void MoveToPosition13() { MoveToPosition(13); }
  void MoveToPosition14() { MoveToPosition(14); }

  void MoveToPosition(std::size_t index);

 private:
  Sequence DoMove(glm::vec3 targetPosition, glm::quat targetRotation);
};

}  // namespace boleia
