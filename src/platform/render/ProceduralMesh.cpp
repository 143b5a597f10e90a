/*
 * Turns a component's recipe (a generator name and its numbers) into a mesh and hands it to the
 * MeshRenderer on the same object. On awake the recipe is written out as a text key and looked up
 * in the engine's resource library, so equal recipes share one mesh and only the first one builds
 * it. The field check reports bad recipes by field, while building throws std::invalid_argument,
 * which awake turns into a logged warning. A new generator has to be added to the name list, the
 * shape dispatch and the key alike.
 */
#include "platform/render/ProceduralMesh.hpp"

#include <charconv>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshGen.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/resources/ResourceLibrary.hpp"

namespace boleia {
namespace {

// A name listed here without a branch in buildShape() passes the check and then throws when built.
constexpr std::array<const char*, 9> kGenerators = {"box",  "cylinder", "extrusion", "loft",       "boxes",
                                                    "tyre", "rim",      "hub",       "heightfield"};

bool knownGenerator(const std::string& name) {
  for (const char* g : kGenerators)
    if (name == g) return true;
  return false;
}

// Returns -1 for anything but lowercase x, y or z; callers test for it before using the index.
int axisIndex(const std::string& axis) {
  if (axis == "x") return 0;
  if (axis == "y") return 1;
  if (axis == "z") return 2;
  return -1;
}

}  // namespace

BOLEIA_COMPONENT(ProceduralMesh) {
  t.field("generator", &ProceduralMesh::generator);
  t.field("size", &ProceduralMesh::size);
  t.field("radius", &ProceduralMesh::radius);
  t.field("length", &ProceduralMesh::length);
  t.field("segments", &ProceduralMesh::segments);
  t.field("axis", &ProceduralMesh::axis);
  t.field("profile", &ProceduralMesh::profile);
  t.field("profileEnd", &ProceduralMesh::profileEnd);
  t.field("path", &ProceduralMesh::path);
  t.field("boxes", &ProceduralMesh::boxes);
  t.field("width", &ProceduralMesh::width);
  t.field("rimRadius", &ProceduralMesh::rimRadius);
  t.field("subdivisions", &ProceduralMesh::subdivisions);
  t.field("columns", &ProceduralMesh::columns);
  t.field("spacing", &ProceduralMesh::spacing);
  t.field("heights", &ProceduralMesh::heights);
  t.check([](const ProceduralMesh& p, ComponentCheck& k) {
    if (!knownGenerator(p.generator)) {
      k.error("generator", "unknown mesh generator '" + p.generator + "'");
      // The later checks depend on which generator it is, so an unknown one gets this single
      // error.
      return;
    }
    if (p.generator == "cylinder" && axisIndex(p.axis) < 0)
      k.error("axis", "axis must be \"x\", \"y\" or \"z\"");
    if (p.generator == "extrusion" || p.generator == "loft") {
      k.needEntries("profile", p.profile.size(), 3, "an outline needs three points");
      k.needEntries("path", p.path.size(), 2, "a sweep needs a start and an end");
    }
    // The `columns < 2` test comes first so that the remainder never divides by zero. With 3
    // columns, 7 heights fail as a broken row, and 3 heights are a whole row but fall short of the
    // 6 needed.
    if (p.generator == "heightfield" &&
        (p.columns < 2 || p.spacing <= 0.f || p.heights.size() % static_cast<std::size_t>(p.columns) != 0 ||
         p.heights.size() < 2 * static_cast<std::size_t>(p.columns)))
      k.error("heights", "expected whole rows of `columns` heights, at least 2 x 2, with a spacing above 0");
    if (p.generator == "boxes" && (p.boxes.empty() || p.boxes.size() % 2 != 0))
      k.error("boxes", "needs a centre and a size for each box");
    if (p.generator == "loft" && p.profileEnd.size() != p.profile.size())
      k.error("profileEnd", "needs as many points as profile");
  });
}

std::shared_ptr<Mesh> ProceduralMesh::build() const {
  std::shared_ptr<Mesh> mesh = buildShape();
  // Each level makes four triangles of one, so 12 become 192 after two levels. Zero or a negative
  // count leaves the shape as generated.
  if (subdivisions > 0) subdivideMesh(*mesh, std::min(subdivisions, kMaxSubdivisions));
  return mesh;
}

std::shared_ptr<Mesh> ProceduralMesh::buildShape() const {
  if (generator == "box") return makeBox(size);
  if (generator == "cylinder") {
    const int a = axisIndex(axis);
    if (a < 0) throw std::invalid_argument("cylinder axis must be x, y or z");
    return makeCylinder(radius, length, segments, a);
  }
  if (generator == "extrusion") return makeExtrusion(profile, path);
  if (generator == "loft") return makeLoft(profile, profileEnd, path);
  if (generator == "heightfield") return makeHeightfield(columns, spacing, heights);
  if (generator == "boxes") return makeBoxes(boxes);
  // Each wheel part generates the whole wheel and keeps one piece, so tyre, rim and hub fit
  // together when their components carry the same four numbers.
  if (generator == "tyre") return makeWheel(radius, width, rimRadius, segments).tyre;
  if (generator == "rim") return makeWheel(radius, width, rimRadius, segments).rim;
  if (generator == "hub") return makeWheel(radius, width, rimRadius, segments).hub;
  throw std::invalid_argument("unknown mesh generator '" + generator + "'");
}

// Every field that buildShape() reads for a generator must go into its key, or different shapes
// would share a mesh. A box of 1 × 2.5 × 3 gives "gen:box,1,2.5,3".
std::string ProceduralMesh::recipeKey() const {
  std::string key = "gen:" + generator;
  // Shortest round-trip text: two recipes share a mesh only when every
  // number is the same float.
  auto add = [&key](float f) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, f);
    key += ',';
    // to_chars writes no terminating zero, so the end comes from the returned pointer.
    key.append(text, written.ptr);
  };
  if (generator == "box") {
    add(size.x), add(size.y), add(size.z);
  } else if (generator == "cylinder") {
    add(radius), add(length), add(static_cast<float>(segments)), key += axis;
  } else if (generator == "extrusion" || generator == "loft") {
    for (const glm::vec2& q : profile) add(q.x), add(q.y);
    // The bars mark where each list ends: 18 numbers could otherwise be 6 outline points with 2
    // path points, or 3 with 4.
    key += '|';
    if (generator == "loft")
      for (const glm::vec2& q : profileEnd) add(q.x), add(q.y);
    key += '|';
    for (const glm::vec3& q : path) add(q.x), add(q.y), add(q.z);
  } else if (generator == "heightfield") {
    // The column count tells apart grids with the same heights: 12 of them may be 3 × 4 or 4 × 3.
    add(static_cast<float>(columns)), add(spacing);
    for (float h : heights) add(h);
  } else if (generator == "boxes") {
    for (const glm::vec3& q : boxes) add(q.x), add(q.y), add(q.z);
  } else {
    add(radius), add(width), add(rimRadius), add(static_cast<float>(segments));
  }
  // Clamped as in build(), so counts above the limit share the one mesh they all produce.
  if (subdivisions > 0) key += "|sub" + std::to_string(std::min(subdivisions, kMaxSubdivisions));
  return key;
}

void ProceduralMesh::awake() {
  auto* renderer = gameObject().getComponent<MeshRenderer>();
  if (!renderer) {
    engine().log().warn("{} (ProceduralMesh): no MeshRenderer to give the mesh to", gameObject().path());
    return;
  }
  ResourceLibrary& library = ResourceLibrary::of(engine());
  const std::string key = recipeKey();
  std::shared_ptr<Mesh> mesh = library.mesh(key);
  if (!mesh) {
    try {
      mesh = build();
    } catch (const std::invalid_argument& e) {
      engine().log().warn("{} (ProceduralMesh): {}", gameObject().path(), e.what());
      // The renderer keeps whatever mesh it had, and nothing is stored under the key.
      return;
    }
    library.add(key, mesh);
  }
  renderer->mesh = std::move(mesh);
}

}  // namespace boleia
