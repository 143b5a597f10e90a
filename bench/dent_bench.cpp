// One crash dent on a dense truck body: BM_DentPass/N dents an N-vertex
// body mesh once per iteration (displace with the distortion limit, normals
// around the moved vertices, bounds, and the interleaved copy the renderer
// uploads of the vertices changed), beside BM_MeshCopy/N, a plain copy of that mesh's vertex
// positions: the dent pass is meant to stay within ten of those copies.
// `allocs_per_pass` must read 0.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "AllocationCounter.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshGen.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "vehicle/Deformar.hpp"

namespace boleia::bench {
namespace {

// The trucks' scene value: a blow dents within about 0.7 m.
constexpr float kTruckDentArea = 0.5f;

// A subdivided box of at least `vertices` vertices (6 × (d + 1)²).
std::shared_ptr<Mesh> denseBody(std::int64_t vertices) {
  const int d = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(vertices) / 6.0))) - 1;
  return makeSubdividedBox({2.5f, 3.f, 2.2f}, d);
}

void BM_DentPass(benchmark::State& state) {
  Engine engine;
  engine.createScene("Bancada", 0);
  GameObject& truck = engine.createObject("Caminhao");
  GameObject& cab = engine.createObject("Cabine", &truck);
  auto& renderer = cab.addComponent<MeshRenderer>();
  renderer.mesh = denseBody(state.range(0));
  auto& dents = truck.addComponent<Deformar>();
  dents.meshes.push_back(&renderer);
  dents.areaDeDeform = kTruckDentArea;
  dents.setEnabled(false);
  dents.setEnabled(true);
  Mesh& mesh = *renderer.ownMesh();
  // The renderer's CPU side of an upload: positions, normals and uvs
  // interleaved, over the span of vertices the pass changed.
  std::vector<float> staging(mesh.vertexCount() * 8);
  std::size_t uploaded = 0, uploadedTotal = 0;
  std::vector<Mesh::VertexSpan> runs;
  runs.reserve(mesh.vertexCount() / Mesh::kChangeBlock + 1);
  auto upload = [&] {
    mesh.takeChangedVertices(runs);
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    const bool hasUv = uv.size() == v.size();
    uploaded = 0;
    for (const Mesh::VertexSpan& run : runs) {
      float* out = staging.data() + std::size_t{run.from} * 8;
      for (std::size_t k = run.from; k < run.to; ++k, out += 8) {
        std::memcpy(out, &v[k], sizeof(glm::vec3));
        std::memcpy(out + 3, &n[k], sizeof(glm::vec3));
        const glm::vec2 t = hasUv ? uv[k] : glm::vec2(0.f);
        std::memcpy(out + 6, &t, sizeof(glm::vec2));
      }
      uploaded += run.to - run.from;
    }
    uploadedTotal += uploaded;
  };
  // A blow at the front corner, swinging in and out so the limit is not
  // reached at once.
  float sign = 1.f;
  dents.DeformMesh(mesh, dents.meshesOriginais[0], cab.transform(), {1.25f, 1.5f, 1.1f}, {0, 0, -0.05f});
  upload();
  const std::uint64_t before = allocationCount();
  std::int64_t passes = 0;
  for (auto _ : state) {
    sign = -sign;
    benchmark::DoNotOptimize(dents.DeformMesh(mesh, dents.meshesOriginais[0], cab.transform(),
                                              {1.25f, 1.5f, 1.1f}, {0, 0, -0.05f * sign}));
    upload();
    benchmark::DoNotOptimize(staging.data());
    ++passes;
  }
  state.counters["allocs_per_pass"] =
      passes ? static_cast<double>(allocationCount() - before) / static_cast<double>(passes) : 0.0;
  state.counters["vertices"] = static_cast<double>(mesh.vertexCount());
  std::size_t moved = 0;
  for (std::size_t k = 0; k < mesh.vertexCount(); ++k)
    moved += mesh.vertices()[k] != dents.meshesOriginais[0][k];
  state.counters["dented"] = static_cast<double>(moved);
  state.counters["uploaded_per_pass"] =
      passes ? static_cast<double>(uploadedTotal) / static_cast<double>(passes + 1) : 0.0;
}
BENCHMARK(BM_DentPass)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_MeshCopy(benchmark::State& state) {
  const auto mesh = denseBody(state.range(0));
  const std::vector<glm::vec3>& from = mesh->vertices();
  std::vector<glm::vec3> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(glm::vec3));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.counters["vertices"] = static_cast<double>(from.size());
}
BENCHMARK(BM_MeshCopy)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace boleia::bench
