#pragma once
// Gives the object's MeshRenderer a mesh made by one of our generators
// (MeshGen.hpp), so a scene or prefab builds trucks and props without code.
// The mesh is made at creation and shared, through the resource library,
// with every other ProceduralMesh asking for the same shape.
//
// generator   fields it reads
// "box"       size
// "cylinder"  radius, length, segments, axis ("x", "y", "z")
// "extrusion" profile, path
// "loft"      profile, profileEnd, path
// "boxes"     boxes (a centre and a size for each box: one mesh for many)
// "tyre", "rim", "hub"  radius, width, rimRadius, segments
// "heightfield"  columns, spacing, heights (ground: see makeHeightfield)
//
// Any of them also reads `subdivisions`: each level splits every triangle
// in four (at most 6 levels), for bodies dense enough to dent.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"

namespace boleia {

class Mesh;

class ProceduralMesh : public Component {
 public:
  std::string generator = "box";
  glm::vec3 size{1.f};
  float radius = 0.5f;
  float length = 1.f;
  int segments = 16;
  std::string axis = "y";
  std::vector<glm::vec2> profile;
  std::vector<glm::vec2> profileEnd;
  std::vector<glm::vec3> path;
  std::vector<glm::vec3> boxes;
  float width = 0.3f;
  float rimRadius = 0.3f;
  int subdivisions = 0;
  int columns = 2;
  float spacing = 1.f;
  std::vector<float> heights;
  static constexpr int kMaxSubdivisions = 6;

  // The mesh these fields describe (new each call); throws
  // std::invalid_argument for an unknown generator or unusable fields.
  std::shared_ptr<Mesh> build() const;
  // The library name the built mesh is shared under.
  std::string recipeKey() const;

  void awake() override;

 private:
  std::shared_ptr<Mesh> buildShape() const;
};

}  // namespace boleia
