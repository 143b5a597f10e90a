/*
 * Holds a mesh's arrays and notes what changed in them, so that a renderer can upload as little as
 * possible. Edits raise the revision and mark blocks of vertices; a new vertex count or triangle
 * list raises the layout revision too. takeChangedVertices() turns the marks into runs and clears
 * them. Normals come from a full pass over the triangles or from a partial one round moved
 * vertices, which relies on a vertex to triangle table rebuilt after the count or the triangles
 * change.
 */
#include "platform/render/Mesh.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace boleia {

// The division rounds up so that a partly filled last block has a mark: 513 vertices give (513 +
// 511) / 512 = 2 marks, none give 0. The marks are sized from the vertices, so call this after
// they are replaced.
void Mesh::changeAll() {
  ++revision_;
  changedBlocks_.assign((vertices_.size() + kChangeBlock - 1) / kChangeBlock, 1);
}

void Mesh::changeLayout() {
  ++layoutRevision_;
  changeAll();
}

void Mesh::markVerticesChanged(std::span<const std::uint32_t> indexes) {
  if (indexes.empty()) return;
  ++revision_;
  const std::size_t blocks = (vertices_.size() + kChangeBlock - 1) / kChangeBlock;
  if (changedBlocks_.size() != blocks) changedBlocks_.assign(blocks, 1);  // a count changed unseen: all of it
  for (std::uint32_t v : indexes)
    if (v < vertices_.size()) changedBlocks_[v / kChangeBlock] = 1;
}

// Reading consumes the marks, even on a const mesh, so a second reader would get nothing. With
// 1200 vertices and blocks 1 and 2 marked, [512, 1024) and [1024, 1200) touch and come out as one
// run, [512, 1200).
void Mesh::takeChangedVertices(std::vector<VertexSpan>& runs) const {
  runs.clear();
  const auto n = static_cast<std::uint32_t>(vertices_.size());
  for (std::size_t b = 0; b < changedBlocks_.size(); ++b) {
    if (!changedBlocks_[b]) continue;
    changedBlocks_[b] = 0;
    const auto from = static_cast<std::uint32_t>(b) * kChangeBlock;
    const std::uint32_t to = std::min(n, from + kChangeBlock);
    if (from >= to) continue;
    if (!runs.empty() && runs.back().to == from)
      runs.back().to = to;
    else
      runs.push_back({from, to});
  }
}

void Mesh::setVertices(std::span<const glm::vec3> vertices) {
  const std::size_t n = vertices.size();
  const bool resized = n != vertices_.size();
  // The table has one entry per vertex, so it does not fit another count. The bounds are left
  // alone here: recalculateBounds() is the caller's to call.
  if (resized) adjacencyValid_ = false;
  vertices_.assign(vertices.begin(), vertices.end());
  if (!normals_.empty()) normals_.resize(n, glm::vec3(0.f));
  if (!uv_.empty()) uv_.resize(n, glm::vec2(0.f));
  if (resized)
    changeLayout();
  else
    changeAll();
}

void Mesh::setNormals(std::span<const glm::vec3> normals) {
  if (!normals.empty() && normals.size() != vertices_.size())
    throw std::invalid_argument("mesh '" + name_ + "': " + std::to_string(normals.size()) + " normals for " +
                                std::to_string(vertices_.size()) + " vertices");
  normals_.assign(normals.begin(), normals.end());
  changeAll();
}

void Mesh::setUv(std::span<const glm::vec2> uv) {
  if (!uv.empty() && uv.size() != vertices_.size())
    throw std::invalid_argument("mesh '" + name_ + "': " + std::to_string(uv.size()) + " uvs for " +
                                std::to_string(vertices_.size()) + " vertices");
  uv_.assign(uv.begin(), uv.end());
  changeAll();
}

// The indexes are checked against the present vertices, so those must be set first. Both checks
// come before the assignment: a refused list leaves the mesh as it was.
void Mesh::setTriangles(std::span<const std::uint32_t> triangles) {
  if (triangles.size() % 3 != 0)
    throw std::invalid_argument("mesh '" + name_ + "': triangle list length " +
                                std::to_string(triangles.size()) + " is not a multiple of 3");
  for (std::uint32_t index : triangles)
    if (index >= vertices_.size())
      throw std::invalid_argument("mesh '" + name_ + "': triangle index " + std::to_string(index) +
                                  " is past the " + std::to_string(vertices_.size()) + " vertices");
  triangles_.assign(triangles.begin(), triangles.end());
  adjacencyValid_ = false;
  recalculateBounds();
  changeLayout();
}

void Mesh::recalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
  } else {
    glm::vec3 lo = vertices_.front();
    glm::vec3 hi = lo;
    for (const glm::vec3& v : vertices_) {
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
    bounds_ = {lo, hi};
  }
  // No vertex data changed, so no block is marked.
  ++revision_;
}

void Mesh::setBounds(const Bounds& bounds) {
  bounds_ = bounds;
  ++revision_;
}

void Mesh::recalculateNormals() {
  const std::size_t n = vertices_.size();
  normals_.assign(n, glm::vec3(0.f));
  for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const std::uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
    if (a >= n || b >= n || c >= n) continue;  // the vertices shrank under the triangles
    // The cross product's length is twice the triangle's area: the weight.
    const glm::vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    normals_[a] += face;
    normals_[b] += face;
    normals_[c] += face;
  }
  for (glm::vec3& normal : normals_) {
    const float len2 = glm::dot(normal, normal);
    normal = len2 > 0.f ? normal / std::sqrt(len2) : glm::vec3(0.f);
  }
  changeAll();
}

void Mesh::buildAdjacency() {
  const std::size_t n = vertices_.size();
  // Counts are kept one place up, so the running sum turns them into starts. Triangles 0 1 2 and 0
  // 2 3 give counts 2, 1, 2, 1 and starts 0, 2, 3, 5, 6.
  adjacencyStart_.assign(n + 1, 0);
  for (std::uint32_t index : triangles_)
    if (index < n) ++adjacencyStart_[index + 1];
  for (std::size_t v = 0; v < n; ++v) adjacencyStart_[v + 1] += adjacencyStart_[v];
  adjacency_.assign(adjacencyStart_[n], 0);
  // A triangle is listed once per corner, in triangle order, so that a sum
  // over a vertex's list adds the same faces in the same order as the full
  // pass does.
  std::vector<std::uint32_t> fill(adjacencyStart_.begin(), adjacencyStart_.end() - 1);
  for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const std::uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
    if (a >= n || b >= n || c >= n) continue;
    for (std::uint32_t corner : {a, b, c}) adjacency_[fill[corner]++] = static_cast<std::uint32_t>(t);
  }
  touchedMark_.assign(n, 0);
  touched_.clear();
  // A vertex enters the list at most once per pass, so room for n spares later passes any
  // allocation.
  touched_.reserve(n);
  adjacencyValid_ = true;
}

void Mesh::recalculateNormalsAround(std::span<const std::uint32_t> moved) {
  const std::size_t n = vertices_.size();
  if (normals_.size() != n) {
    recalculateNormals();
    return;
  }
  if (!adjacencyValid_ || adjacencyStart_.size() != n + 1) buildAdjacency();
  // First gather every corner of the triangles round the moved vertices, since those faces have
  // turned.
  touched_.clear();
  for (std::uint32_t m : moved) {
    if (m >= n) continue;
    for (std::uint32_t i = adjacencyStart_[m]; i < adjacencyStart_[m + 1]; ++i) {
      const std::uint32_t t = adjacency_[i];
      for (int k = 0; k < 3; ++k) {
        const std::uint32_t v = triangles_[t + static_cast<std::uint32_t>(k)];
        if (touchedMark_[v]) continue;
        touchedMark_[v] = 1;
        touched_.push_back(v);
      }
    }
  }
  // Each gathered vertex is summed over all its triangles, not just the turned ones, because the
  // old sum was normalised and cannot be corrected in part.
  for (std::uint32_t v : touched_) {
    glm::vec3 sum(0.f);
    for (std::uint32_t i = adjacencyStart_[v]; i < adjacencyStart_[v + 1]; ++i) {
      const std::uint32_t t = adjacency_[i];
      const std::uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
      sum += glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    }
    const float len2 = glm::dot(sum, sum);
    normals_[v] = len2 > 0.f ? sum / std::sqrt(len2) : glm::vec3(0.f);
    // Clearing only the marks that were set leaves the array ready for the next pass without a
    // sweep over all vertices.
    touchedMark_[v] = 0;
  }
  // Neighbours got new normals too, perhaps in other blocks, so the whole gathered list is marked.
  // A moved vertex of no triangle is not in it and needs its own markVerticesChanged().
  markVerticesChanged(touched_);
}

void Mesh::clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  triangles_.clear();
  adjacencyValid_ = false;
  bounds_ = {};
  changeLayout();
}

}  // namespace boleia
