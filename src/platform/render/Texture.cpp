/*
 * Stores a picture as one block of RGBA bytes and raises a revision number on each change, which
 * is how the renderer notices. The constructor goes through resize, so both apply the same size
 * limits and clearing.
 */
#include "platform/render/Texture.hpp"

#include <algorithm>
#include <stdexcept>

namespace boleia {

namespace {
void checkSize(int width, int height) {
  // Zero is allowed and gives a texture without pixels.
  if (width < 0 || height < 0 || width > Texture::kMaxSide || height > Texture::kMaxSide)
    throw std::invalid_argument("texture size " + std::to_string(width) + "x" + std::to_string(height) +
                                " is out of range");
}
}  // namespace

Texture::Texture(int width, int height, std::string name) : name_(std::move(name)) {
  resize(width, height);
}

void Texture::resize(int width, int height) {
  // Checked before any member changes, so a refused size leaves the texture as it was.
  checkSize(width, height);
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u, 0);
  ++revision_;
}

void Texture::setPixels(std::span<const std::uint8_t> rgba) {
  if (rgba.size() != pixels_.size())
    throw std::invalid_argument("texture '" + name_ + "' needs " + std::to_string(pixels_.size()) +
                                " bytes of pixels, got " + std::to_string(rgba.size()));
  std::copy(rgba.begin(), rgba.end(), pixels_.begin());
  ++revision_;
}

Rgba8 Texture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  // In a texture 16 wide, pixel (3, 2) starts at byte (2 * 16 + 3) * 4 = 140.
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u;
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Texture::setPixel(int x, int y, Rgba8 value) {
  // Leaves before the revision is raised, so a write that misses causes no new upload.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u;
  pixels_[i] = value.r;
  pixels_[i + 1] = value.g;
  pixels_[i + 2] = value.b;
  pixels_[i + 3] = value.a;
  // Raised once per pixel; setPixels raises it once for a whole picture.
  ++revision_;
}

}  // namespace boleia
