/*
 * Resolves a renderer's mesh and material names through the resource library at creation, and
 * lists it in the engine's render world between onEnable and onDisable. Names fill in only what
 * code left empty, so an assigned mesh or material list wins over the scene's.
 */
#include "platform/render/MeshRenderer.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/resources/ResourceLibrary.hpp"

namespace boleia {

BOLEIA_COMPONENT(MeshRenderer) {
  t.field("mesh", &MeshRenderer::meshName);
  t.field("materials", &MeshRenderer::materialNames);
  t.field("castShadows", &MeshRenderer::castShadows);
}

Mesh* MeshRenderer::ownMesh() {
  if (!mesh) return nullptr;
  // ownedMesh_ is only an address to compare with: once `mesh` points elsewhere the two differ and
  // the next call copies again.
  if (mesh.get() != ownedMesh_) {
    mesh = std::make_shared<Mesh>(*mesh);
    ownedMesh_ = mesh.get();
  }
  return mesh.get();
}

void MeshRenderer::onEnable() {
  RenderWorld::of(engine()).renderers.join(*this, member_);
}

void MeshRenderer::onDisable() {
  member_.leave();
}

void MeshRenderer::awake() {
  // Fetched at the first lookup, so a renderer with nothing to look up never creates the library.
  ResourceLibrary* library = nullptr;
  auto lookUp = [&](const std::string& name, auto get) {
    if (!library) library = &ResourceLibrary::of(engine());
    auto found = get(*library, name);
    if (!found)
      engine().log().warn("{} (MeshRenderer): no resource named '{}' in the resource library",
                          gameObject().path(), name);
    return found;
  };
  if (!mesh && !meshName.empty())
    mesh = lookUp(meshName, [](const ResourceLibrary& l, const std::string& n) { return l.mesh(n); });
  if (materials.empty() && !materialNames.empty()) {
    materials.reserve(materialNames.size());
    // A name not found still pushes a null, so material i stays paired with name i and material()
    // can return null for a non-empty list.
    for (const std::string& name : materialNames)
      materials.push_back(
          lookUp(name, [](const ResourceLibrary& l, const std::string& n) { return l.material(n); }));
  }
}

}  // namespace boleia
