#pragma once
// The town's detail textures, made by our own code from a seed: asphalt with
// wear (repair patches, cracks, the lanes darkened where the tyres run),
// road paint worn at its edges, concrete slabs and kerb stones with their
// joints, brick, plaster and window glass with its frame and a reflection.
//
// A detail texture does not replace a material's colour, it works on it
// (where the quality level draws detail, see QualityProfile): each texel's
// colour is a factor on the material's own (the texture's colour in linear
// light times two, so linear 0.5, sRGB 188, leaves it as it is), and its
// alpha blends to the texel's own colour (mortar, a window frame, the
// asphalt under worn paint). Every texture tiles: what leaves one edge
// comes back at the opposite one.
//
// Where a tile lies on a mesh: by default in metres along the faces of
// what the material covers, worked out by the renderer from the object's
// frame (across the object's x from its own origin, so a road's centre line
// is where the texture's lanes are; along its y and z from the world's, so
// pieces laid end to end run on); with "_DetailUv" 1 from the mesh's own
// uvs, which the `boxes` generator writes in metres from each box's corner
// (a window's frame along its edges). "_DetailWidth" and "_DetailHeight"
// are the metres one tile covers (u across, v along or up).

#include <cstdint>
#include <memory>
#include <span>

namespace boleia {

class ResourceLibrary;
class Texture;

enum class DetailKind { Asphalt, Paint, Concrete, Brick, Plaster, Window, Apron };

struct DetailSpec {
  const char* textureName;  // in the resource library
  int side;                 // texels a side (square, a power of two)
  float tileWidth;          // metres across (u)
  float tileHeight;         // metres along or up (v)
  bool meshUv;              // tiled by the mesh's uvs, not its faces' positions
};

const DetailSpec& detailSpec(DetailKind kind);

// The texture's RGBA pixels (side × side, row 0 at v = 0), the same bytes for
// the same seed.
std::shared_ptr<Texture> makeDetailTexture(DetailKind kind, std::uint32_t seed);

// The seed the game's textures are made with.
constexpr std::uint32_t kDetailSeed = 23;

// Puts each detail texture in the library and on the materials it dresses
// (Asfalto; AsfaltoPatio, without lanes; Tinta and Placa4, the road paint; Concreto; Tijolo;
// Reboco1..6; Janela). They are empty (0 × 0) until fillDetailTexture.
void addDetailTextures(ResourceLibrary& library);

// Gives an empty texture named as one of the detail textures its pixels
// (made once for the process, when first asked for: the renderer asks when
// it is to draw one). False when it has pixels or is none of them.
bool fillDetailTexture(Texture& texture);

// The same for several at once, side by side (each picture on a thread of
// its own; a texture named twice is filled once).
void fillDetailTextures(std::span<Texture* const> textures);

}  // namespace boleia
