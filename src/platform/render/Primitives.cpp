#include "platform/render/Primitives.hpp"

#include <vector>

#include "platform/render/DetailTextures.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Texture.hpp"
#include "platform/resources/ResourceLibrary.hpp"

namespace boleia {

std::shared_ptr<Mesh> makeBoxMesh() {
  std::vector<glm::vec3> v, n;
  std::vector<glm::vec2> uv;
  std::vector<std::uint32_t> t;
  const glm::vec3 faces[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& normal : faces) {
    // On the top and bottom faces the y axis is parallel to the normal and the cross product below
    // would be zero, so z serves as up there.
    const glm::vec3 up = std::abs(normal.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 side = glm::cross(up, normal);
    // Faces share no vertices, since each needs its own normal and texture coordinates at the
    // corners; base therefore runs 0, 4, 8 up to 20.
    const auto base = static_cast<std::uint32_t>(v.size());
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) {
      // For the +x face, up is (0, 1, 0) and side (0, 0, -1): corner (-1, -1) lands at (0.5, -0.5,
      // 0.5) with uv (0, 0), corner (1, 1) at (0.5, 0.5, -0.5) with uv (1, 1).
      v.push_back(0.5f * (normal + c[0] * side + c[1] * up));
      n.push_back(normal);
      uv.emplace_back(0.5f + 0.5f * c[0], 0.5f + 0.5f * c[1]);
    }
    // Counter-clockwise seen from outside.
    if (glm::dot(glm::cross(side, up), normal) > 0)
      t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
      t.insert(t.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
  auto mesh = std::make_shared<Mesh>("Cubo");
  mesh->setVertices(v);
  mesh->setNormals(n);
  mesh->setUv(uv);
  mesh->setTriangles(t);
  return mesh;
}

std::shared_ptr<Mesh> makePlaneMesh(float h) {
  const glm::vec3 v[4] = {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}};
  const glm::vec3 n[4] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
  const glm::vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  // Going from the -z edge to +z and then to +x makes the triangle's cross product point along +y,
  // so the square faces up like its normals.
  const std::uint32_t t[6] = {0, 1, 2, 0, 2, 3};
  auto mesh = std::make_shared<Mesh>("Chao");
  mesh->setVertices(v);
  mesh->setNormals(n);
  mesh->setUv(uv);
  mesh->setTriangles(t);
  return mesh;
}

namespace {

// A small tiling texture: `base` with darker tread stripes across it, and
// blotches of `spot` where (x, y) hashes below `spots` (0..255).
std::shared_ptr<Texture> makeTyreTexture(const char* name, Rgba8 base, Rgba8 spot, int spots) {
  // A multiple of 4, so the stripes on rows 0, 4, 8 and 12 keep their spacing when the texture
  // repeats. The hash below multiplies in int: x stays in range at 15 but would overflow from 30
  // on.
  constexpr int kSide = 16;
  auto texture = std::make_shared<Texture>(kSide, kSide, name);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // Depends on x and y alone, so the blotches are the same on every run. Pixel (0, 0) hashes
      // to 0 and is a blotch; being on a stripe too, it turns {40, 40, 42} into {30, 30, 31}.
      const auto hash = static_cast<unsigned>((x * 73856093) ^ (y * 19349663)) % 256u;
      Rgba8 c = hash < static_cast<unsigned>(spots) ? spot : base;
      if (y % 4 == 0)
        c = {static_cast<std::uint8_t>(c.r * 3 / 4), static_cast<std::uint8_t>(c.g * 3 / 4),
             static_cast<std::uint8_t>(c.b * 3 / 4), 255};
      texture->setPixel(x, y, c);
    }
  return texture;
}

// Every engine's library starts with the primitives.
[[maybe_unused]] const bool primitivesRegistered = ResourceLibrary::addStarter(&addPrimitiveResources);

}  // namespace

void addPrimitiveResources(ResourceLibrary& library) {
  if (!library.mesh("Cubo")) library.add("Cubo", makeBoxMesh());
  if (!library.mesh("Chao")) library.add("Chao", makePlaneMesh(50.f));
  struct Plain {
    const char* name;
    Color color;
  };
  static constexpr Plain kPlain[] = {{"Chao", {0.55f, 0.53f, 0.50f, 1.f}},
                                     {"Pneu", {0.08f, 0.08f, 0.09f, 1.f}},
                                     {"Vidro", {0.45f, 0.62f, 0.75f, 1.f}},
                                     {"Pintura1", {0.80f, 0.12f, 0.10f, 1.f}},
                                     {"Pintura2", {0.10f, 0.35f, 0.75f, 1.f}},
                                     {"Pintura3", {0.95f, 0.95f, 0.92f, 1.f}},
                                     {"Pintura4", {0.15f, 0.55f, 0.22f, 1.f}},
                                     {"Pintura5", {0.95f, 0.62f, 0.08f, 1.f}},
                                     {"Cromado", {0.78f, 0.79f, 0.82f, 1.f}},
                                     {"Chassi", {0.14f, 0.14f, 0.15f, 1.f}},
                                     {"Aro", {0.58f, 0.58f, 0.60f, 1.f}},
                                     {"Farol", {1.00f, 0.97f, 0.80f, 1.f}},
                                     {"Lanterna", {0.85f, 0.08f, 0.06f, 1.f}},
                                     {"Ambar", {1.00f, 0.60f, 0.05f, 1.f}},
                                     // The trucks' own lamps, which their lights switch (Farois).
                                     {"FarolCaminhao", {1.00f, 0.97f, 0.86f, 1.f}},
                                     {"LanternaCaminhao", {0.85f, 0.08f, 0.06f, 1.f}},
                                     {"LuzDeRe", {0.96f, 0.96f, 0.94f, 1.f}},
                                     {"Asfalto", {0.20f, 0.20f, 0.22f, 1.f}},
                                     // Roundabouts and turning circles: asphalt with no lanes.
                                     {"AsfaltoPatio", {0.20f, 0.20f, 0.22f, 1.f}},
                                     {"Grama", {0.32f, 0.47f, 0.24f, 1.f}},
                                     {"Terra", {0.40f, 0.28f, 0.16f, 1.f}},
                                     {"Concreto", {0.70f, 0.69f, 0.66f, 1.f}},
                                     {"Agua", {0.18f, 0.36f, 0.50f, 1.f}},
                                     // The trailer's box, the city's buildings, signs and trees (none
                                     // of them a colour the workshop paints).
                                     {"Bau", {0.90f, 0.90f, 0.88f, 1.f}},
                                     {"Branco", {0.93f, 0.93f, 0.91f, 1.f}},
                                     // The zebra crossings' paint (worn where the quality level
                                     // draws detail); the lane edges are Branco boxes, drawn with
                                     // the other white boxes in one call.
                                     {"Tinta", {0.93f, 0.93f, 0.91f, 1.f}},
                                     {"Preto", {0.07f, 0.07f, 0.08f, 1.f}},
                                     {"Metal", {0.62f, 0.63f, 0.65f, 1.f}},
                                     {"Tijolo", {0.60f, 0.30f, 0.22f, 1.f}},
                                     {"Reboco1", {0.91f, 0.85f, 0.70f, 1.f}},
                                     {"Reboco2", {0.88f, 0.62f, 0.52f, 1.f}},
                                     {"Reboco3", {0.64f, 0.76f, 0.84f, 1.f}},
                                     {"Reboco4", {0.72f, 0.82f, 0.66f, 1.f}},
                                     {"Reboco5", {0.93f, 0.76f, 0.38f, 1.f}},
                                     {"Reboco6", {0.68f, 0.68f, 0.70f, 1.f}},
                                     {"Telha", {0.64f, 0.30f, 0.20f, 1.f}},
                                     {"Janela", {0.20f, 0.28f, 0.36f, 1.f}},
                                     {"Madeira", {0.48f, 0.32f, 0.20f, 1.f}},
                                     {"Folha1", {0.22f, 0.46f, 0.20f, 1.f}},
                                     {"Folha2", {0.40f, 0.58f, 0.22f, 1.f}},
                                     {"Folha3", {0.18f, 0.40f, 0.26f, 1.f}},
                                     {"Tronco", {0.38f, 0.27f, 0.18f, 1.f}},
                                     {"Placa1", {0.78f, 0.12f, 0.10f, 1.f}},
                                     {"Placa2", {0.10f, 0.30f, 0.65f, 1.f}},
                                     {"Placa3", {0.10f, 0.50f, 0.25f, 1.f}},
                                     {"Placa4", {0.98f, 0.78f, 0.10f, 1.f}},
                                     // The rear-view mirrors' glass; VehicleMirrors gives them their image.
                                     {"EspelhoEsquerdo", {1.f, 1.f, 1.f, 1.f}},
                                     {"EspelhoDireito", {1.f, 1.f, 1.f, 1.f}}};
  for (const Plain& p : kPlain)
    if (!library.material(p.name)) {
      auto m = std::make_shared<Material>(p.name);
      m->setColor(p.color);
      library.add(p.name, m);
    }
  // Lamps shine at their own colour ("_Emission" 1), lit or not.
  for (const char* lamp : {"Farol", "Lanterna", "Ambar"})
    if (auto m = library.material(lamp); m && m->getInt("_Emission", 0) == 0) m->setInt("_Emission", 1);
  // The trucks' lamps glow by "_Brilho" (0: dark, lit by the light like any
  // surface; 1 its own colour; above, brighter), dark until switched on.
  for (const char* lamp : {"FarolCaminhao", "LanternaCaminhao", "LuzDeRe"})
    if (auto m = library.material(lamp); m && !m->hasFloat("_Brilho")) {
      m->setInt("_Emission", 1);
      m->setFloat("_Brilho", 0.f);
    }
  // The tyres carry a texture, so the mud zone can swap it for a muddy one
  // and the tyre wash put the clean one back; the material is white so the
  // texture shows as it is.
  if (!library.texture("PneuLimpo"))
    library.add("PneuLimpo", makeTyreTexture("PneuLimpo", {24, 24, 26, 255}, {40, 40, 42, 255}, 40));
  if (!library.texture("Lama"))
    library.add("Lama", makeTyreTexture("Lama", {92, 64, 36, 255}, {60, 42, 24, 255}, 110));
  if (auto tyre = library.material("Pneu"); tyre && !tyre->mainTexture()) {
    tyre->setColor({1.f, 1.f, 1.f, 1.f});
    tyre->setMainTexture(library.texture("PneuLimpo"));
  }
  // The town's asphalt, paint, concrete, brick, plaster and window glass.
  addDetailTextures(library);
  // The colour grading and vignette drawn over the picture; off until a
  // scene's settings switch it on ("_Enabled" 1).
  if (!library.material("PosProcessamento")) {
    auto post = std::make_shared<Material>("PosProcessamento");
    post->setInt("_Enabled", 0);
    post->setFloat("_Saturation", 1.15f);
    post->setFloat("_Contrast", 1.05f);
    post->setFloat("_Vignette", 0.25f);
    library.add("PosProcessamento", post);
  }
}

}  // namespace boleia
