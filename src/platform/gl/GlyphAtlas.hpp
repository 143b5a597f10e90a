#pragma once
// Text through SDL2_ttf: DejaVu Sans (regular and bold) rasterised once per
// glyph and size into one 1024 × 1024 coverage texture, and the layout of a
// string (UTF-8, kerning, rich-text bold and colour tags, wrapping, centred
// lines) into glyph quads. The atlas's first texels are white, so plain
// rectangles draw from the same texture as the text, and a strip along its
// foot holds the interface's shapes and icons (UiIcons.hpp), rasterised from
// their SVG files at the size the interface's scale needs (setIconSize): one
// draw call for a whole interface without pictures.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/ui/UiIcons.hpp"

struct _TTF_Font;

namespace boleia {

class Log;

struct GlyphQuad {
  float x, y, w, h;  // pixels, from the layout's top left
  float u0, v0, u1, v1;
  Color color;
};

struct TextStyle {
  float px = 24.f;
  bool bold = false;
  bool rich = false;
  Color color = Color::black();
  float wrapWidth = 0.f;  // 0: no wrapping
};

struct TextBlock {
  std::vector<GlyphQuad> quads;
  float width = 0.f, height = 0.f;
};

class GlyphAtlas {
 public:
  static constexpr int kSize = 1024;

  // Throws std::runtime_error when the fonts cannot be opened. An icon whose
  // document cannot be drawn is left blank and said in `log` (may be null).
  GlyphAtlas(const std::string& regularFont, const std::string& boldFont, Log* log = nullptr);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Lays `text` out in `out` (its storage is reused). Lines are centred in
  // the block's width.
  void layout(std::string_view text, const TextStyle& style, TextBlock& out);

  // Coverage texels (one byte each, kSize × kSize) and whether they changed
  // since the last clearDirty().
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  bool dirty() const { return dirty_; }
  void clearDirty() { dirty_ = false; }
  // Bumped when the atlas fills and starts over: every layout is stale.
  std::uint64_t generation() const { return generation_; }
  // Texture coordinates of a white texel.
  float whiteU() const { return 1.f / kSize; }
  float whiteV() const { return 1.f / kSize; }
  // Texture coordinates of shape or icon `index` (icons::Index); false for
  // an index out of range.
  bool shapeUV(int index, float& u0, float& v0, float& u1, float& v1) const;
  // The side in texels the icons are rasterised at (16 to 128; 64 at
  // first). A new size draws them again and starts the atlas over.
  void setIconSize(int texels);
  int iconSize() const { return iconSize_; }
  // Replaces icon `index`'s SVG document (the one built into the game at
  // first) and draws the icons again; a document that cannot be drawn
  // leaves the icon blank, with a line in the log.
  void setIconDocument(int index, std::string_view svg);
  // Where the shapes' strip starts (glyphs stay above it).
  int shapesTop() const { return shapesTop_; }

 private:
  struct Glyph {
    float u0, v0, u1, v1;
    int w, h, advance;
  };
  struct Face {
    _TTF_Font* font = nullptr;
    int height = 0, ascent = 0;
    // Fast paths for Latin-1 glyphs and ASCII kerning pairs (127: not asked yet).
    std::vector<const Glyph*> latin;
    std::vector<std::int8_t> asciiKerning;
  };
  Face& face(int px, bool bold);
  const Glyph& glyph(Face& face, int px, bool bold, char32_t cp);
  const Glyph& remember(Face& face, char32_t cp, const Glyph& glyph);
  int kerning(Face& face, int px, bool bold, char32_t left, char32_t right);
  void reset();

  std::string regularPath_, boldPath_;
  std::unordered_map<int, Face> faces_;              // px * 2 + bold
  std::unordered_map<std::uint64_t, Glyph> glyphs_;  // cp, px, bold
  std::unordered_map<std::uint64_t, int> kerning_;   // pair, px, bold
  struct LineSpan {
    std::size_t first, last;
    float width;
  };
  std::vector<LineSpan> lines_;
  void rasteriseIcons();
  void drawShapes();
  int shapeStride() const { return iconSize_ + 2; }  // a mask and a texel of gutter each side
  int shapesPerRow() const { return kSize / shapeStride(); }

  Log* log_ = nullptr;
  std::array<std::string, icons::Count> documents_;
  int iconSize_ = 64;
  int shapesTop_ = kSize;
  std::vector<std::uint8_t> pixels_;
  std::vector<std::uint8_t> shapes_;  // every mask at iconSize_, one after another
  int penX_ = 4, penY_ = 4, rowHeight_ = 0;
  bool dirty_ = true;
  std::uint64_t generation_ = 1;
};

}  // namespace boleia
