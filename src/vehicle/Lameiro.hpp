#pragma once
// The mud flap: after every frame its mesh's eight vertices are rebuilt
// from eight anchors, in the order A1, B1, A2, B2, A3, B3, A4, B4, as points
// in this object's local space.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class MeshRenderer;

class Lameiro : public Component {
 public:
  // The renderer of the flap; its own copy of the mesh is written.
  ComponentRef<MeshRenderer> lameiroMesh;
  ObjectRef<> A1, A2, A3, A4, B1, B2, B3, B4;
  std::vector<glm::vec3> posicoes = std::vector<glm::vec3>(8, glm::vec3(0.f));

  void lateUpdate() override;
};

}  // namespace boleia
