#pragma once
// A picture chosen by the player, made fit to dress a truck: read with a
// size cap, checked (PNG or JPEG by its first bytes, header dimensions
// within the pixel budget), decoded with decoder warnings refusing it,
// turned upright as a JPEG photo's Exif orientation says, scaled down to the
// largest skin side and encoded again as our own PNG.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace boleia {

class Texture;

struct SkinImportLimits {
  std::int64_t maxFileBytes = 32LL * 1024 * 1024;
  std::int64_t maxPixels = 6000LL * 6000LL;  // a 36-megapixel photo
  int maxSide = 8192;
  int skinSide = 2048;  // the largest side of the texture made
};

struct SkinPicture {
  std::shared_ptr<Texture> texture;  // RGBA, at most skinSide a side
  std::vector<std::uint8_t> png;     // the texture as a 24-bit PNG
};

// False with `error` set; nothing is made then.
bool importSkin(std::span<const std::uint8_t> bytes, SkinPicture& out, std::string& error,
                const SkinImportLimits& limits = {});
bool importSkinFile(const std::filesystem::path& path, SkinPicture& out, std::string& error,
                    const SkinImportLimits& limits = {});

// Turned as the camera's Exif orientation says (1 to 8, the TIFF values:
// 2 mirrored, 3 upside down, 6 turned a quarter clockwise, ...), so a photo
// taken with the phone on its side shows upright. 1 returns the same texture.
std::shared_ptr<Texture> orientAsShot(const std::shared_ptr<Texture>& texture, int orientation);

}  // namespace boleia
