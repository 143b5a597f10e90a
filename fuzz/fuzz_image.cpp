// The picture decoder on arbitrary bytes, as a texture file of the game is
// read: as PNG, as JPEG, and by its content alone. Small limits keep each
// run fast; a header over them must be refused before decoding.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/image/ImageCodec.hpp"
#include "platform/render/Texture.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  boleia::ImageLimits limits;
  limits.maxSide = 1024;
  limits.maxPixels = 512 * 512;
  for (auto format : {boleia::ImageFormat::Unknown, boleia::ImageFormat::Png, boleia::ImageFormat::Jpeg}) {
    std::string error;
    auto texture = boleia::decodeImage(bytes, "fuzz", error, format, limits);
    if (texture && (texture->width() > limits.maxSide || texture->height() > limits.maxSide))
      __builtin_trap();
    if (!texture && error.empty()) __builtin_trap();  // a refusal always says why
  }
  return 0;
}
