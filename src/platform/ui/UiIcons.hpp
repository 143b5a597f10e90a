#pragma once
// The interface's icons and shapes, drawn by our own code: each is a short
// list of vector shapes (circles, rings and ring arcs, rectangles with or
// without round corners, polygons, thick strokes) on a unit square, y down,
// each adding to or cutting from what the ones before it drew. They are
// rasterised once into coverage masks (one byte a texel, 4 × 4 samples a
// texel) that the renderer keeps beside the glyphs, so an icon tints to any
// colour and batches with the text.
//
// Besides the icons: "disco", the disc that rounds every corner (its
// quarters are a rounded rectangle's corners), "sombra", a soft disc for
// shadows, and "anel", a ring.

#include <cstdint>
#include <string_view>
#include <vector>

namespace boleia {

namespace icons {

// The side of every mask in texels.
constexpr int kSize = 64;

// The shapes, in a fixed order: a shape's index is its place in the atlas.
enum Index : std::uint8_t {
  Disc,
  Shadow,
  Ring,
  Pause,
  Camera,
  Horn,
  Headlight,
  Fuel,
  ParkingBrake,
  Engine,
  Wheel,
  Gear,
  Truck,
  Mirror,
  Wrench,
  Count
};

// The index of the shape named `name` ("disco", "pausa", …), or -1.
int find(std::string_view name);
// Its name ("" for an index out of range).
std::string_view name(int index);
// Its coverage mask, kSize × kSize bytes, rows top down.
void rasterise(int index, std::vector<std::uint8_t>& out);

}  // namespace icons

}  // namespace boleia
