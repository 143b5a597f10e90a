#pragma once
// Draws a mesh with an ordered list of materials; the first is the main one.
// Both are shared resources: code sets them, or the scene names them
// (resource library, looked up at creation).

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/World.hpp"

namespace boleia {

class Mesh;
class Material;

class MeshRenderer : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  std::vector<std::shared_ptr<Material>> materials;
  bool castShadows = true;

  // Scene fields "mesh" and "materials": names looked up at creation for a
  // mesh and materials that code has not set by then.
  std::string meshName;
  std::vector<std::string> materialNames;

  // The first material, or null.
  Material* material() const { return materials.empty() ? nullptr : materials.front().get(); }

  // This renderer's own instance of its mesh, copied from the shared mesh at
  // the first call (and again after `mesh` is replaced), so that changing it
  // changes nothing else built from the same mesh. Null without a mesh.
  Mesh* ownMesh();

  void awake() override;
  // In the render world while enabled on an active object.
  void onEnable() override;
  void onDisable() override;
  const WorldMember<MeshRenderer>& renderMember() const { return member_; }

 private:
  const Mesh* ownedMesh_ = nullptr;
  WorldMember<MeshRenderer> member_;
};

}  // namespace boleia
