#pragma once
// A triangle mesh in its own local space. Meshes are shared
// (std::shared_ptr); copying one makes an independent instance. The
// renderer uploads a mesh again when its revision changes; a dynamic mesh is
// one whose vertices are rewritten often (dents), which the renderer keeps in
// a buffer suited to that and, while its layout (vertex count, triangles)
// stays, updates only in the span of vertices changed since the last upload.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace boleia {

// An axis-aligned box.
struct Bounds {
  glm::vec3 min{0.f};
  glm::vec3 max{0.f};
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
  bool contains(const glm::vec3& p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
  }
};

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  std::size_t vertexCount() const { return vertices_.size(); }
  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  // Copies into the mesh's own array (no allocation when the count stays).
  // A new count resizes the normals and uvs that are present (new entries
  // zero); the triangles are the caller's to keep valid.
  void setVertices(std::span<const glm::vec3> vertices);
  // For writing in place; counts as a change of every vertex.
  std::vector<glm::vec3>& editVertices() {
    changeAll();
    return vertices_;
  }
  // For writing a few vertices in place: the caller says which with
  // markVerticesChanged (their indexes) before the mesh is drawn.
  std::vector<glm::vec3>& editSomeVertices() { return vertices_; }
  void markVerticesChanged(std::span<const std::uint32_t> indexes);

  // Empty, or one per vertex (std::invalid_argument otherwise).
  const std::vector<glm::vec3>& normals() const { return normals_; }
  void setNormals(std::span<const glm::vec3> normals);
  const std::vector<glm::vec2>& uv() const { return uv_; }
  void setUv(std::span<const glm::vec2> uv);

  // Three vertex indexes per triangle, each below the vertex count
  // (std::invalid_argument otherwise).
  const std::vector<std::uint32_t>& triangles() const { return triangles_; }
  void setTriangles(std::span<const std::uint32_t> triangles);

  // As of the last recalculateBounds() (or setting the triangles), or as
  // the caller who computed them set them.
  const Bounds& bounds() const { return bounds_; }
  void recalculateBounds();
  void setBounds(const Bounds& bounds);
  // Each vertex gets the normalised sum of the face normals of its
  // triangles, weighted by their areas; a vertex of no (or only degenerate)
  // triangles gets zero. Allocates nothing once the normals exist.
  void recalculateNormals();
  // The same normals as recalculateNormals() gives, bit for bit, but
  // recomputed only for the vertices that share a triangle with one of
  // `moved` (the others must be up to date already). Builds the vertex to
  // triangle table once per set of triangles; allocates nothing after that.
  void recalculateNormalsAround(std::span<const std::uint32_t> moved);

  void markDynamic() { dynamic_ = true; }
  bool isDynamic() const { return dynamic_; }

  std::uint64_t revision() const { return revision_; }
  void markModified() { changeAll(); }
  // Changes with the vertex count or the triangles: a new buffer, not an update.
  std::uint64_t layoutRevision() const { return layoutRevision_; }
  // The vertices changed since the last call, as runs [from, to) in index
  // order (none when nothing changed), in blocks of kChangeBlock vertices,
  // for the one renderer that uploads this mesh. `runs` is reused.
  static constexpr std::uint32_t kChangeBlock = 512;
  struct VertexSpan {
    std::uint32_t from = 0, to = 0;
  };
  void takeChangedVertices(std::vector<VertexSpan>& runs) const;

  void clear();

 private:
  std::string name_;
  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec2> uv_;
  std::vector<std::uint32_t> triangles_;
  Bounds bounds_;
  // Vertex to triangle table (triangles of vertex v: adjacency_[start_[v] ..
  // start_[v + 1]), in triangle order) and the marks of one partial pass.
  void buildAdjacency();
  std::vector<std::uint32_t> adjacencyStart_;
  std::vector<std::uint32_t> adjacency_;
  std::vector<std::uint8_t> touchedMark_;
  std::vector<std::uint32_t> touched_;
  bool adjacencyValid_ = false;
  void changeAll();
  void changeLayout();
  std::uint64_t revision_ = 1;
  std::uint64_t layoutRevision_ = 1;
  // One mark per block of kChangeBlock vertices changed since the last take.
  mutable std::vector<std::uint8_t> changedBlocks_;
  bool dynamic_ = false;
};

}  // namespace boleia
