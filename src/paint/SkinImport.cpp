#include "paint/SkinImport.hpp"

#include <algorithm>

#include "platform/image/ImageCodec.hpp"
#include "platform/os/AtomicFile.hpp"
#include "platform/render/Texture.hpp"

namespace boleia {

std::shared_ptr<Texture> downscaleToFit(const std::shared_ptr<Texture>& texture, int maxSide) {
  const int w = texture->width(), h = texture->height();
  if (w <= maxSide && h <= maxSide) return texture;
  const double scale = static_cast<double>(maxSide) / std::max(w, h);
  const int nw = std::max(1, static_cast<int>(w * scale)), nh = std::max(1, static_cast<int>(h * scale));
  auto out = std::make_shared<Texture>(nw, nh, texture->name());
  const auto& src = texture->pixels();
  auto& dst = out->editPixels();
  for (int y = 0; y < nh; ++y) {
    const int y0 = static_cast<int>(static_cast<std::int64_t>(y) * h / nh);
    const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<std::int64_t>(y + 1) * h / nh));
    for (int x = 0; x < nw; ++x) {
      const int x0 = static_cast<int>(static_cast<std::int64_t>(x) * w / nw);
      const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<std::int64_t>(x + 1) * w / nw));
      std::uint32_t sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        const std::uint8_t* row = src.data() + (static_cast<std::size_t>(sy) * w + x0) * 4;
        for (int sx = x0; sx < x1; ++sx, row += 4)
          for (int c = 0; c < 4; ++c) sum[c] += row[c];
      }
      const auto n = static_cast<std::uint32_t>((y1 - y0) * (x1 - x0));
      std::uint8_t* px = dst.data() + (static_cast<std::size_t>(y) * nw + x) * 4;
      for (int c = 0; c < 4; ++c) px[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
    }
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
  std::shared_ptr<Texture> decoded = decodeImage(bytes, "picture", error, ImageFormat::Unknown, image);
  if (!decoded) return false;
  std::shared_ptr<Texture> texture = downscaleToFit(decoded, limits.skinSide);
  decoded.reset();
  const auto& px = texture->pixels();
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(texture->width()) * texture->height() * 3);
  for (std::size_t i = 0, j = 0; i < px.size(); i += 4, j += 3) {
    rgb[j] = px[i];
    rgb[j + 1] = px[i + 1];
    rgb[j + 2] = px[i + 2];
  }
  std::vector<std::uint8_t> png;
  if (!encodePngToMemory(texture->width(), texture->height(), rgb, png, error)) return false;
  out.texture = std::move(texture);
  out.png = std::move(png);
  return true;
}

bool importSkinFile(const std::filesystem::path& path, SkinPicture& out, std::string& error,
                    const SkinImportLimits& limits) {
  std::vector<std::uint8_t> bytes;
  if (!readWholeFile(path, bytes, limits.maxFileBytes, error)) return false;
  return importSkin(bytes, out, error, limits);
}

}  // namespace boleia
