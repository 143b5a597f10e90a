/*
 * Reads the anchors' world positions, converts them to this object's space and hands all eight to
 * the renderer's mesh.
 */
#include "vehicle/Lameiro.hpp"

#include "platform/core/Reflection.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace boleia {

BOLEIA_COMPONENT(Lameiro) {
  t.field("lameiroMesh", &Lameiro::lameiroMesh);
  t.field("A1", &Lameiro::A1);
  t.field("A2", &Lameiro::A2);
  t.field("A3", &Lameiro::A3);
  t.field("A4", &Lameiro::A4);
  t.field("B1", &Lameiro::B1);
  t.field("B2", &Lameiro::B2);
  t.field("B3", &Lameiro::B3);
  t.field("B4", &Lameiro::B4);
  t.field("posicoes", &Lameiro::posicoes);
}

void Lameiro::lateUpdate() {
  // The list is also a registered field and may have another length; the loop below writes indices
  // 0 to 7 unchecked.
  if (posicoes.size() != 8) posicoes.resize(8);
  const ObjectRef<>* anchors[8] = {&A1, &B1, &A2, &B2, &A3, &B3, &A4, &B4};
  const Transform& me = transform();
  // An unset anchor leaves its vertex at the last value.
  for (int i = 0; i < 8; ++i)
    if (const GameObject* a = anchors[i]->get())
      posicoes[i] = me.inverseTransformPoint(a->transform().position());
  MeshRenderer* r = lameiroMesh.get();
  if (Mesh* mesh = r ? r->ownMesh() : nullptr) mesh->setVertices(posicoes);
}

}  // namespace boleia
