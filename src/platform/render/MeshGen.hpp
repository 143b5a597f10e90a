#pragma once
// Our own procedural meshes: boxes, cylinders, a 2D profile swept along a
// path, lofts between profiles, and wheels (tyre with tread, rim, hub).
// Every mesh comes with normals (outward, unit length) and texture
// coordinates, wound counter-clockwise seen from outside. Trucks and
// workshop parts are assembled from these by prefabs (ProceduralMesh).

#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace boleia {

class Mesh;

// Centred on the origin, `size` across.
std::shared_ptr<Mesh> makeBox(const glm::vec3& size);

// Several boxes in one mesh (static parts drawn together): `placed` is a
// centre and a size for each box, axis-aligned; uvs run in metres along
// each face. Throws std::invalid_argument on an odd count or no volume.
std::shared_ptr<Mesh> makeBoxes(std::span<const glm::vec3> placed);

// A box like makeBox whose every face is a grid of `divisions` × `divisions`
// quads (shared vertices inside a face): 6 × (divisions + 1)² vertices, for
// bodies that dent. `divisions` is clamped to at least 1.
std::shared_ptr<Mesh> makeSubdividedBox(const glm::vec3& size, int divisions);

// Splits every triangle in four at its edges' midpoints, `levels` times
// (shared edges share their midpoint; normals and uvs are interpolated).
void subdivideMesh(Mesh& mesh, int levels);

// Centred on the origin along `axis` (0 x, 1 y, 2 z), closed at both ends.
// `segments` is clamped to at least 3.
std::shared_ptr<Mesh> makeCylinder(float radius, float length, int segments, int axis);

// `profile` (a closed 2D outline, star-shaped about its centroid, either
// winding) swept along `path` (at least two points), closed at both ends.
// The profile's x runs to the path's right, its y along the path's up
// (world up, or world z where the path runs vertically).
std::shared_ptr<Mesh> makeExtrusion(std::span<const glm::vec2> profile, std::span<const glm::vec3> path);

// Like an extrusion, but the outline changes from `from` at the path's start
// to `to` at its end (same number of points; point i of one meets point i of
// the other). Throws std::invalid_argument on different counts.
std::shared_ptr<Mesh> makeLoft(std::span<const glm::vec2> from, std::span<const glm::vec2> to,
                               std::span<const glm::vec3> path);

// Ground from a grid of heights: `columns` samples along x to a row, rows
// along z, `spacing` apart, sample 0 at the origin; each square cut along
// its (i, j)-(i+1, j+1) diagonal (as HeightfieldCollider cuts it), facing
// up, smooth normals, uv one unit every 10 m. Throws std::invalid_argument
// unless there are whole rows, at least 2 x 2, and the spacing is above 0.
std::shared_ptr<Mesh> makeHeightfield(int columns, float spacing, std::span<const float> heights);

// A wheel turning about the x axis, centred on the origin: `radius` to the
// tread, `width` across, the rim reaching `rimRadius`.
struct WheelMeshes {
  std::shared_ptr<Mesh> tyre;  // sidewalls, tread ring and tread blocks
  std::shared_ptr<Mesh> rim;   // dished disc with its lip
  std::shared_ptr<Mesh> hub;   // centre cap with wheel nuts
};
WheelMeshes makeWheel(float radius, float width, float rimRadius, int segments);

}  // namespace boleia
