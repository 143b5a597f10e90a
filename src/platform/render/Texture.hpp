#pragma once
// A picture in memory: RGBA, 8 bits a channel, rows from the top. Textures
// are shared (std::shared_ptr); the renderer uploads one again when its
// revision changes. A render target is a texture that a camera draws into.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace boleia {

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

class Texture {
 public:
  // Larger sides are refused (std::invalid_argument), as are negative ones.
  static constexpr int kMaxSide = 8192;

  Texture() = default;
  // Transparent black pixels.
  Texture(int width, int height, std::string name = {});

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  int width() const { return width_; }
  int height() const { return height_; }

  // width × height × 4 bytes.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // For writing in place; counts as a change.
  std::vector<std::uint8_t>& editPixels() {
    ++revision_;
    return pixels_;
  }
  // `rgba` must hold width × height × 4 bytes (std::invalid_argument).
  void setPixels(std::span<const std::uint8_t> rgba);
  // New size, every pixel transparent black.
  void resize(int width, int height);

  // Out-of-range coordinates read transparent black and write nothing.
  Rgba8 pixel(int x, int y) const;
  void setPixel(int x, int y, Rgba8 value);

  bool isRenderTarget() const { return renderTarget_; }
  void setRenderTarget(bool target) { renderTarget_ = target; }

  std::uint64_t revision() const { return revision_; }
  void markModified() { ++revision_; }

 private:
  std::string name_;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t revision_ = 1;
  bool renderTarget_ = false;
};

}  // namespace boleia
