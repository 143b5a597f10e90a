#pragma once
// Meshes made in code: a unit box and a flat ground square, with normals and
// texture coordinates (each box face carries the whole texture).

#include <memory>

namespace boleia {

class Mesh;
class ResourceLibrary;

// 1 × 1 × 1, centred on the origin; 24 vertices, 12 triangles.
std::shared_ptr<Mesh> makeBoxMesh();
// A square of side 2 × `halfSize` in the XZ plane facing up.
std::shared_ptr<Mesh> makePlaneMesh(float halfSize);
// Adds the meshes "Cubo" and "Chao" (a 100 m square) and the plain
// materials "Chao", "Pneu", "Vidro", "Pintura1" to "Pintura5", "Cromado",
// "Chassi", "Aro", "Farol", "Lanterna" and "Ambar", the trucks' lamps
// ("FarolCaminhao", "LanternaCaminhao", "LuzDeRe": dark until their lights
// switch them), the city's (ground, buildings, signs, trees: "Asfalto" ...
// "Placa4", none of them one the workshop paints) to the resource library,
// unless something already took those names. Every engine's library starts
// with them.
void addPrimitiveResources(ResourceLibrary& library);

}  // namespace boleia
