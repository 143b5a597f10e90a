/*
 * Turns the bytes of a PNG or JPEG into an upright, size-limited texture together with its PNG
 * encoding. importSkinFile reads the file under the size cap and hands the bytes to importSkin,
 * which decodes, turns, scales and encodes in that order. The turn is made for JPEG only:
 * exifOrientation finds the number in the file's bytes and orientAsShot moves the pixels by it.
 * The result is assigned after the last step that can fail, so a refused picture leaves the
 * caller's SkinPicture untouched.
 */
#include "paint/SkinImport.hpp"

#include <algorithm>
#include <cstring>

#include "platform/image/ImageCodec.hpp"
#include "platform/image/ImageScale.hpp"
#include "platform/os/AtomicFile.hpp"
#include "platform/render/Texture.hpp"

namespace boleia {

namespace {

// The orientation a camera wrote into a JPEG's Exif block (1 to 8; 1 when
// there is none or it cannot be read). Only the markers before the image
// data are looked at, each within its own length.
int exifOrientation(std::span<const std::uint8_t> b) {
  if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8) return 1;
  std::size_t at = 2;
  while (at + 4 <= b.size() && b[at] == 0xff) {
    const std::uint8_t marker = b[at + 1];
    if (marker == 0xda || marker == 0xd9) break;  // image data: no Exif after it
    const std::size_t length = (std::size_t{b[at + 2]} << 8) | b[at + 3];
    // The length counts its own two bytes, so less than 2 is malformed. With at = 2 and length =
    // 16, the payload is 14 bytes and the next marker is at 20.
    if (length < 2 || at + 2 + length > b.size()) break;
    const std::uint8_t* seg = b.data() + at + 4;
    const std::size_t n = length - 2;
    // 14 bytes are the 6 of the Exif mark and the 8 of the TIFF header, which the byte order and
    // u32(4) are read from.
    if (marker == 0xe1 && n >= 14 && std::memcmp(seg, "Exif\0\0", 6) == 0) {
      const std::uint8_t* tiff = seg + 6;
      const std::size_t size = n - 6;
      const bool little = tiff[0] == 'I' && tiff[1] == 'I';
      if (!little && !(tiff[0] == 'M' && tiff[1] == 'M')) return 1;
      // The TIFF header chooses the byte order: bytes 01 12 read as 0x0112 under "MM" and as
      // 0x1201 under "II".
      const auto u16 = [&](std::size_t o) -> std::uint32_t {
        return little ? tiff[o] | (tiff[o + 1] << 8) : (tiff[o] << 8) | tiff[o + 1];
      };
      const auto u32 = [&](std::size_t o) -> std::uint32_t {
        return little ? u16(o) | (u16(o + 2) << 16) : (u16(o) << 16) | u16(o + 2);
      };
      const std::uint32_t ifd = u32(4);
      if (ifd + 2 > size) return 1;
      const std::uint32_t entries = u16(ifd);
      for (std::uint32_t i = 0; i < entries; ++i) {
        const std::size_t e = ifd + 2 + std::size_t{i} * 12;
        if (e + 12 > size) return 1;
        if (u16(e) == 0x0112) {
          // Orientation is a 16-bit value at the start of the entry's 4-byte value field, so u16
          // at offset 8 fits both byte orders.
          const std::uint32_t v = u16(e + 8);
          return v >= 1 && v <= 8 ? static_cast<int>(v) : 1;
        }
      }
      return 1;
    }
    at += 2 + length;
  }
  return 1;
}

}  // namespace

// Copies each source pixel to its turned place. Orientations 5 to 8 exchange width and height. For
// 6 with a 4x3 source, the result is 3x4 and the pixel at (0,0) lands at (2,0), the top right
// corner. Numbers outside 2 to 8 return the same texture, not a copy.
std::shared_ptr<Texture> orientAsShot(const std::shared_ptr<Texture>& texture, int orientation) {
  if (orientation <= 1 || orientation > 8) return texture;
  const int w = texture->width(), h = texture->height();
  const bool swap = orientation >= 5;
  auto out = std::make_shared<Texture>(swap ? h : w, swap ? w : h, texture->name());
  const int ow = out->width();
  const auto& src = texture->pixels();
  auto& dst = out->editPixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int dx = x, dy = y;
      switch (orientation) {
        case 2:
          dx = w - 1 - x;
          break;
        case 3:
          dx = w - 1 - x, dy = h - 1 - y;
          break;
        case 4:
          dy = h - 1 - y;
          break;
        case 5:
          dx = y, dy = x;
          break;
        case 6:
          dx = h - 1 - y, dy = x;
          break;
        case 7:
          dx = h - 1 - y, dy = w - 1 - x;
          break;
        case 8:
          dx = y, dy = w - 1 - x;
          break;
        default:
          break;
      }
      std::memcpy(&dst[(static_cast<std::size_t>(dy) * ow + dx) * 4],
                  &src[(static_cast<std::size_t>(y) * w + x) * 4], 4);
    }
  return out;
}

bool importSkin(std::span<const std::uint8_t> bytes, SkinPicture& out, std::string& error,
                const SkinImportLimits& limits) {
  ImageLimits image;
  image.maxFileBytes = limits.maxFileBytes;
  image.maxPixels = limits.maxPixels;
  image.maxSide = limits.maxSide;
  image.warningsAreErrors = true;
  image.decodeAtLeast = limits.skinSide;  // a larger photo is decoded near the skin's size
  std::shared_ptr<Texture> decoded = decodeImage(bytes, "picture", error, ImageFormat::Unknown, image);
  if (!decoded) return false;
  if (sniffImageFormat(bytes) == ImageFormat::Jpeg) decoded = orientAsShot(decoded, exifOrientation(bytes));
  std::shared_ptr<Texture> texture = downscaleToFit(decoded, limits.skinSide);
  // Lets go of the larger picture before encoding, so both need not stay in memory when scaling
  // made a new one.
  decoded.reset();
  std::vector<std::uint8_t> png;
  if (!encodePngFromRgba(texture->width(), texture->height(), texture->pixels(), png, error)) return false;
  out.texture = std::move(texture);
  out.png = std::move(png);
  return true;
}

// The same byte cap goes to the reader, so an oversized file is refused before any decoding.
bool importSkinFile(const std::filesystem::path& path, SkinPicture& out, std::string& error,
                    const SkinImportLimits& limits) {
  std::vector<std::uint8_t> bytes;
  if (!readWholeFile(path, bytes, limits.maxFileBytes, error)) return false;
  return importSkin(bytes, out, error, limits);
}

}  // namespace boleia
