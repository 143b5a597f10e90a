#pragma once
// Picture files: PNG and JPEG decoded into textures by libpng and
// libjpeg-turbo, and PNG written from RGB rows. The header's size is checked
// against the limits before a single pixel is allocated, and a file's
// content must match its extension (a JPEG named .png is refused), so a bad
// or hostile file costs a clear error and nothing else.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace boleia {

class Texture;

struct ImageLimits {
  int maxSide = 8192;
  std::int64_t maxPixels = 4096LL * 4096LL;
  std::int64_t maxFileBytes = 64LL * 1024 * 1024;
  // Pictures from outside the game: a decoder warning (a damaged stream that
  // the decoder would patch up) refuses the file, and a progressive JPEG
  // with more scans than any camera writes is refused rather than decoded.
  bool warningsAreErrors = false;
  // A JPEG is decoded at the smallest of the decoder's own scales (1/8 to 1)
  // that keeps its longer side at least this long (0: at full size): a
  // thumbnail of a 12-megapixel photo decodes a sixty-fourth of its pixels,
  // a skin of it a quarter.
  int decodeAtLeast = 0;
};

enum class ImageFormat { Unknown, Png, Jpeg };

// From the first bytes of the content.
ImageFormat sniffImageFormat(std::span<const std::uint8_t> bytes);

// Null with `error` set ("<name>: <why>") when the bytes are not a picture
// of `expected` format (Unknown: either) within the limits.
std::shared_ptr<Texture> decodeImage(std::span<const std::uint8_t> bytes, const std::string& name,
                                     std::string& error, ImageFormat expected = ImageFormat::Unknown,
                                     const ImageLimits& limits = {});
// The format expected from the extension (.png, .jpg, .jpeg); others refused.
std::shared_ptr<Texture> loadImageFile(const std::filesystem::path& path, std::string& error,
                                       const ImageLimits& limits = {});

// How hard the PNG encoder works: Small (the game's own assets) tries every
// row filter at zlib level 3; Fast (skins and screenshots, made while the
// player waits) one filter, deflated at level 1 by ISA-L, several times
// quicker for a file a little larger.
enum class PngEffort { Small, Fast };

// 24-bit RGB PNG from `rgb` (width × height × 3 bytes, rows from the top).
bool encodePng(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgb,
               std::string& error);
bool encodePngToMemory(int width, int height, std::span<const std::uint8_t> rgb,
                       std::vector<std::uint8_t>& out, std::string& error,
                       PngEffort effort = PngEffort::Small);
// The same file, Fast, from RGBA pixels (width × height × 4; alpha dropped).
bool encodePngFromRgba(int width, int height, std::span<const std::uint8_t> rgba,
                       std::vector<std::uint8_t>& out, std::string& error);

}  // namespace boleia
