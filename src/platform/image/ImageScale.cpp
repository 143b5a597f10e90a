/*
 * Shrinks an RGBA texture by averaging, for each output pixel, the block of source pixels it
 * covers.
 */
#include "platform/image/ImageScale.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/render/Texture.hpp"

namespace boleia {

std::shared_ptr<Texture> downscaleToFit(const std::shared_ptr<Texture>& texture, int maxSide) {
  const int w = texture->width(), h = texture->height();
  if (w <= maxSide && h <= maxSide) return texture;
  const double scale = static_cast<double>(maxSide) / std::max(w, h);
  // A thin side can round down to nothing: 4000x2 fitted to 100 gives 0.05 rows, raised to 1.
  const int nw = std::max(1, static_cast<int>(w * scale)), nh = std::max(1, static_cast<int>(h * scale));
  auto out = std::make_shared<Texture>(nw, nh, texture->name());
  const auto& src = texture->pixels();
  auto& dst = out->editPixels();
  for (int y = 0; y < nh; ++y) {
    // Blocks meet without gap or overlap: 5 rows into 2 gives rows 0-1 and 2-4. The 64-bit product
    // keeps large sizes from overflowing.
    const int y0 = static_cast<int>(static_cast<std::int64_t>(y) * h / nh);
    // At least one row, so `n` below cannot be zero.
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
      // Adding n / 2 rounds to nearest: a sum of 7 over 4 pixels gives 2, not 1.
      for (int c = 0; c < 4; ++c) px[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
    }
  }
  return out;
}

}  // namespace boleia
