#pragma once
// Draws the interface's element list (UiLayout) over the 3D image in the
// theme's style (UiTheme.hpp): panels as a dimmed screen with a rounded card,
// images (with fill, rounded plates and tinted icons), buttons in their
// normal, hover, pressed and disabled looks, sliders and level gauges,
// input fields with caret and selection, round dials with their ticks and
// numerals, and text from the glyph atlas. Rounded corners, discs, shadows
// and icons are masks in the atlas (UiIcons.hpp), so everything that draws
// from the atlas goes into one vertex batch;
// a picture with its own texture starts a new batch. A label's text is laid
// out again only when its string (or size or box) changes, and always fits
// its widget's rectangle (TextFitter). The icons are drawn at the size the
// layout's scale needs: 64 texels at scale 1.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gl/GlyphAtlas.hpp"
#include "platform/gl/TextFitter.hpp"
#include "platform/ui/UiLayout.hpp"

namespace boleia {

class GlRenderer;
class Log;
class UiPointer;
class Texture;
class Dial;
struct UiTheme;

class UiRenderer {
 public:
  // Needs the OpenGL context current; the fonts are DejaVu Sans. An icon
  // that cannot be drawn is said in `log` (may be null).
  UiRenderer(const std::string& regularFont, const std::string& boldFont, Log* log = nullptr);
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
  // The same calls' wall time (waits included).
  double driverWallSeconds() const { return driverWallSeconds_; }
  // Texts laid out (fitted to their boxes) since the start: a label's text
  // is laid out again only when its string, size, box or the atlas changes.
  std::uint64_t layoutsDone() const { return layoutsDone_; }
  int iconSize() const { return atlas_.iconSize(); }
  // The size in pixels of the text the last draw drew for `widget` (a
  // label, or an input field's own text), after any shrinking to fit its
  // button; false when it drew none for it.
  bool drawnTextExtent(const void* widget, float& width, float& height) const;
  GlyphAtlas& atlas() { return atlas_; }

 private:
  // Four corners a quad (a triangle repeats its last corner), colour in
  // bytes: the quads' index pattern is one buffer, made once.
  struct Vertex {
    // Growing the list leaves new vertices unset: they are written next.
    Vertex() {}  // NOLINT(modernize-use-equals-default): = default would zero them
    Vertex(float px, float py, float pu, float pv, std::uint32_t c) : x(px), y(py), u(pu), v(pv), rgba(c) {}
    float x, y, u, v;
    std::uint32_t rgba;
  };
  struct CachedText {
    std::string text;
    float px = 0;
    float wrap = 0;
    float room = 0, roomHeight = 0;  // the box the text fits in
    float minPx = 0;
    bool bold = false;
    bool rich = false;
    std::uint64_t generation = 0;
    std::uint64_t seen = 0;
    TextBlock block;
    bool sameLayout(const CachedText& o) const {
      return text == o.text && px == o.px && wrap == o.wrap && room == o.room && roomHeight == o.roomHeight &&
             minPx == o.minPx && bold == o.bold && rich == o.rich && generation == o.generation;
    }
  };
  // The texts laid out this frame, by hash of text and style: labels that
  // show the same text take a copy of one layout instead of their own.
  struct RecentLayout {
    std::uint64_t frame = 0;
    std::size_t hash = 0;
    const CachedText* text = nullptr;
  };
  static constexpr std::size_t kRecentLayouts = 4096;  // a power of two
  const CachedText* recentLayout(std::size_t hash, const CachedText& wanted) const;
  void rememberLayout(std::size_t hash, const CachedText& done);
  void rect(const UiRect& r, const Color& c);
  void border(const UiRect& r, float t, const Color& c);
  // A rectangle with round corners of `radius` pixels (from the disc mask).
  void roundRect(const UiRect& r, float radius, const Color& c);
  // An outlined rounded rectangle: the outline `t` wide, then the fill.
  void framedRect(const UiRect& r, float radius, float t, const Color& fill, const Color& edge);
  // A soft shadow under a rounded rectangle.
  void shadow(const UiRect& r, float radius, float alpha, float scale);
  // Mask `shape` (icons::Index) stretched over `r`.
  void shapeQuad(const UiRect& r, int shape, const Color& c);
  // A bar `width` wide from `from` to `to` pixels out of (cx, cy) towards
  // `degrees` (0 up, counter-clockwise).
  void spoke(float cx, float cy, float from, float to, float width, float degrees, const Color& c);
  void button(const UiElement& e, const UiTheme& theme, bool hovered, bool held, float s);
  void slider(const UiElement& e, const UiTheme& theme, float s);
  void dial(const UiElement& e, const UiTheme& theme, float s);
  void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& c);
  void ensureQuadIndices(std::size_t quads);
  // `key` names the text's cached layout (null: the element's widget).
  void text(const UiElement& e, std::string_view s, const Color& color, bool rich, float wrap,
            const void* key = nullptr);
  void flush(unsigned texture, bool rgba);
  void image(const UiElement& e, GlRenderer& textures);

  GlyphAtlas atlas_;
  TextFitter fitter_{atlas_};
  unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, atlasTexture_ = 0;
  std::size_t indexedQuads_ = 0;
  int uScreen_ = -1, uMode_ = -1;
  std::size_t vboCapacity_ = 0;
  std::vector<Vertex> vertices_;
  std::unordered_map<const void*, CachedText> texts_;
  std::vector<RecentLayout> recent_;
  std::uint64_t frame_ = 0;
  std::uint64_t layoutsDone_ = 0;
  int drawCalls_ = 0;
  float scale_ = 1.f;  // the layout's, for the frame being drawn
  double driverSeconds_ = 0, driverWallSeconds_ = 0;
};

}  // namespace boleia
