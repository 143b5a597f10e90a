#pragma once
// Draws the interface's element list (UiLayout) over the 3D image: panels,
// images (with fill), buttons in their normal, pressed and disabled looks,
// sliders, input fields with caret and selection, and text from the glyph
// atlas. Everything that draws from the atlas goes into one vertex batch;
// a picture with its own texture starts a new batch. A label's text is laid
// out again only when its string (or size) changes.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gl/GlyphAtlas.hpp"
#include "platform/ui/UiLayout.hpp"

namespace boleia {

class GlRenderer;
class UiPointer;
class Texture;

class UiRenderer {
 public:
  // Needs the OpenGL context current; the fonts are DejaVu Sans.
  UiRenderer(const std::string& regularFont, const std::string& boldFont);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // `pointer` gives the pressed and focused looks (may be null); `time`
  // blinks the caret; `textures` uploads the pictures of images.
  void draw(const UiLayout& layout, const UiPointer* pointer, int width, int height, double time,
            GlRenderer& textures);
  int drawCalls() const { return drawCalls_; }
  // CPU seconds of the last draw spent in the driver (uploads and draw
  // calls); the rest is our text layout and vertex building.
  double driverSeconds() const { return driverSeconds_; }
  std::uint64_t layoutsDone() const { return layoutsDone_; }
  GlyphAtlas& atlas() { return atlas_; }

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  struct CachedText {
    std::string text;
    float px = 0;
    float wrap = 0;
    bool bold = false;
    std::uint64_t generation = 0;
    std::uint64_t seen = 0;
    TextBlock block;
  };
  void rect(const UiRect& r, const Color& c);
  void border(const UiRect& r, float t, const Color& c);
  void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& c);
  void text(const UiElement& e, const std::string& s, const Color& color, bool rich, float wrap);
  void flush(unsigned texture, bool rgba);
  void image(const UiElement& e, GlRenderer& textures);

  GlyphAtlas atlas_;
  unsigned program_ = 0, vao_ = 0, vbo_ = 0, atlasTexture_ = 0;
  int uScreen_ = -1, uMode_ = -1;
  std::size_t vboCapacity_ = 0;
  std::vector<Vertex> vertices_;
  std::unordered_map<const void*, CachedText> texts_;
  std::uint64_t frame_ = 0;
  std::uint64_t layoutsDone_ = 0;
  int drawCalls_ = 0;
  double driverSeconds_ = 0;
};

}  // namespace boleia
