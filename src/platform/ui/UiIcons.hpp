#pragma once
// The interface's icons and shapes: SVG files we write (assets/icons/,
// made by tools/scenes/icones.py), built into the game. The glyph atlas
// rasterises each once (platform/vector/SvgRaster) into a coverage mask at
// the pixel size the interface's scale needs and keeps it beside the glyphs,
// so an icon tints to any colour and batches with the text.
//
// Besides the icons: "disco", the disc that rounds every corner (its
// quarters are a rounded rectangle's corners), "sombra", a soft disc for
// shadows, and "anel", a ring.

#include <cstdint>
#include <string_view>

namespace boleia {

namespace icons {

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
// Its name ("" for an index out of range): its file is assets/icons/<name>.svg.
std::string_view name(int index);
// Its SVG document as built into the game ("" for an index out of range or
// a file missing from the build).
std::string_view document(int index);

}  // namespace icons

}  // namespace boleia
