// A picture from the player's gallery made into a skin, on arbitrary bytes:
// checked, decoded with warnings refusing it, scaled down and encoded again.
// Whatever comes in, a refusal says why and a skin fits the skin size and
// reads back as the PNG it was encoded to.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "paint/SkinImport.hpp"
#include "platform/image/ImageCodec.hpp"
#include "platform/render/Texture.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  boleia::SkinImportLimits limits;
  limits.maxSide = 1024;
  limits.maxPixels = 512 * 512;
  limits.skinSide = 64;
  boleia::SkinPicture skin;
  std::string error;
  if (!boleia::importSkin(std::span<const std::uint8_t>(data, size), skin, error, limits)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  if (!skin.texture || skin.texture->width() > 64 || skin.texture->height() > 64) __builtin_trap();
  auto back = boleia::decodeImage(skin.png, "skin", error, boleia::ImageFormat::Png);
  if (!back || back->width() != skin.texture->width() || back->height() != skin.texture->height())
    __builtin_trap();
  return 0;
}
