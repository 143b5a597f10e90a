/*
 * Turns strings into positioned, coloured quads whose pictures come from a single coverage texture
 * shared by glyphs, icons and a small white block. layout walks the text and asks face for an open
 * font, kerning for the gap to the previous character and glyph for a cached or newly rasterised
 * picture. Glyphs fill shelves downwards from the top while the icon masks hold a strip at the
 * foot. When a glyph would reach that strip, reset clears the texture and raises the generation,
 * and the running layout begins again. Changing an icon or the icon size resets too, so quads laid
 * out earlier no longer match the texture.
 */
#include "platform/gl/GlyphAtlas.hpp"

#include "platform/core/Log.hpp"
#include "platform/vector/SvgRaster.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace boleia {

namespace {

// Next code point of UTF-8 text; malformed bytes read as U+FFFD.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
  const auto c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  // The lead byte gives the number of continuation bytes; -1 marks a stray continuation byte,
  // which is consumed alone.
  int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : -1;
  if (extra < 0) return 0xfffd;
  // The shift leaves the lead byte's payload bits: 0x1f, 0x0f or 0x07 for one, two or three more
  // bytes. E2 80 A6 starts as 2, becomes 0x80, then 0x2026.
  char32_t cp = c & (0x3f >> extra);
  for (int k = 0; k < extra; ++k) {
    // A byte that does not continue the sequence is not consumed, so the next call reads it as a
    // character of its own.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xc0) != 0x80) return 0xfffd;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
  }
  return cp;
}

// Accepts the listed names, in lower case only, or # with six or eight hex digits. On failure
// `out` keeps its value.
bool parseColor(std::string_view v, Color& out) {
  struct Named {
    const char* name;
    Color color;
  };
  static constexpr Named kNamed[] = {
      {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},         {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},   {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"lime", {0, 1, 0, 1}}};
  for (const auto& n : kNamed)
    if (v == n.name) {
      out = n.color;
      return true;
    }
  if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return false;
  // Alpha starts at 255, so the six digit form is opaque.
  unsigned value[4] = {0, 0, 0, 255};
  // k steps over digit pairs, with the # at index 0 shifting them by one: k = 2 reads characters 3
  // and 4 into value[1], green.
  for (std::size_t k = 0; k + 1 < v.size(); k += 2) {
    unsigned byte = 0;
    for (std::size_t j = 1; j <= 2; ++j) {
      const char h = v[k + j];
      byte <<= 4;
      if (h >= '0' && h <= '9')
        byte |= static_cast<unsigned>(h - '0');
      else if (h >= 'a' && h <= 'f')
        byte |= static_cast<unsigned>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F')
        byte |= static_cast<unsigned>(h - 'A' + 10);
      else
        return false;
    }
    value[k / 2] = byte;
  }
  out = {static_cast<float>(value[0]) / 255.f, static_cast<float>(value[1]) / 255.f,
         static_cast<float>(value[2]) / 255.f, static_cast<float>(value[3]) / 255.f};
  return true;
}

}  // namespace

GlyphAtlas::GlyphAtlas(const std::string& regularFont, const std::string& boldFont, Log* log)
    : regularPath_(regularFont),
      boldPath_(boldFont),
      log_(log),
      pixels_(static_cast<std::size_t>(kSize) * kSize, 0) {
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
  // Opening one regular face here makes a bad font path fail at construction; later failures only
  // give a Face with a null font.
  Face& f = face(24, false);
  if (!f.font) throw std::runtime_error("cannot open the font " + regularPath_ + ": " + TTF_GetError());
  for (int i = 0; i < icons::Count; ++i) documents_[static_cast<std::size_t>(i)] = icons::document(i);
  // Must come before reset, which copies the masks made here to the place worked out here.
  rasteriseIcons();
  reset();
}

// Rebuilds every mask at iconSize_ and works out where their strip starts. It leaves the texture
// alone, so a reset has to follow.
void GlyphAtlas::rasteriseIcons() {
  const auto n = static_cast<std::size_t>(iconSize_);
  // Zeroed first, so an icon that fails to rasterise stays blank.
  shapes_.assign(n * n * icons::Count, 0);
  std::vector<std::uint8_t> mask;
  std::string error;
  for (int i = 0; i < icons::Count; ++i) {
    if (rasteriseSvg(documents_[static_cast<std::size_t>(i)], iconSize_, mask, error)) {
      std::copy(mask.begin(), mask.end(),
                shapes_.begin() + static_cast<std::ptrdiff_t>(n * n * static_cast<std::size_t>(i)));
    } else if (log_) {
      log_->warn("icon {}: {}; it is left blank", icons::name(i), error);
    }
  }
  // Rounds up to whole rows. At 64 texels the stride is 66 and 15 icons fit in a row, so 20 icons
  // would take 2 rows and the strip would start at 1024 - 132 = 892.
  const int rows = (icons::Count + shapesPerRow() - 1) / shapesPerRow();
  shapesTop_ = kSize - rows * shapeStride();
}

void GlyphAtlas::setIconSize(int texels) {
  texels = std::clamp(texels, 16, 128);
  // Compared after clamping, so asking for 200 when the size is already 128 does not throw the
  // atlas away.
  if (texels == iconSize_) return;
  iconSize_ = texels;
  rasteriseIcons();
  // A new size moves the strip's top, and glyphs already placed could lie where icons now go.
  reset();
}

void GlyphAtlas::setIconDocument(int index, std::string_view svg) {
  if (index < 0 || index >= icons::Count) return;
  documents_[static_cast<std::size_t>(index)] = svg;
  rasteriseIcons();
  reset();
}

GlyphAtlas::~GlyphAtlas() {
  // A face whose font failed to open is still in the map, with a null font.
  for (auto& [key, f] : faces_)
    if (f.font) TTF_CloseFont(f.font);
}

// Empties the texture and the glyph cache but keeps the fonts open and the kerning values, which
// do not depend on where glyphs lie.
void GlyphAtlas::reset() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  // whiteU and whiteV point at the corner between texels 0 and 1, so filtering there reads
  // neighbours that must be white as well.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) pixels_[static_cast<std::size_t>(y) * kSize + x] = 255;
  drawShapes();
  glyphs_.clear();
  // These tables point into glyphs_, so they have to be emptied along with it.
  for (auto& [key, f] : faces_) f.latin.clear();
  // Starting at 4 keeps glyphs clear of the white block.
  penX_ = 4, penY_ = 4, rowHeight_ = 0;
  dirty_ = true;
  ++generation_;
}

void GlyphAtlas::drawShapes() {
  const int n = iconSize_;
  for (int i = 0; i < icons::Count; ++i) {
    // The 1 skips the gutter texel on the mask's near side; shapeUV has to use the same
    // arithmetic.
    const int x0 = 1 + (i % shapesPerRow()) * shapeStride(),
              y0 = shapesTop_ + 1 + (i / shapesPerRow()) * shapeStride();
    for (int y = 0; y < n; ++y)
      std::memcpy(
          &pixels_[static_cast<std::size_t>(y0 + y) * kSize + static_cast<std::size_t>(x0)],
          &shapes_[(static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(y)) *
                   static_cast<std::size_t>(n)],
          static_cast<std::size_t>(n));
  }
}

// The coordinates span the mask without its gutter. At 64 texels index 15 is the first icon of the
// second row, with u from 1/1024 to 65/1024.
bool GlyphAtlas::shapeUV(int index, float& u0, float& v0, float& u1, float& v1) const {
  if (index < 0 || index >= icons::Count) return false;
  const int row = index / shapesPerRow(), column = index % shapesPerRow();
  const auto x0 = static_cast<float>(1 + column * shapeStride());
  const auto y0 = static_cast<float>(shapesTop_ + 1 + row * shapeStride());
  const auto n = static_cast<float>(iconSize_);
  u0 = x0 / kSize, v0 = y0 / kSize;
  u1 = (x0 + n) / kSize, v1 = (y0 + n) / kSize;
  return true;
}

GlyphAtlas::Face& GlyphAtlas::face(int px, bool bold) {
  // The same range as in layout, so the size in the cache keys is the size the font was opened at.
  px = std::clamp(px, 4, 256);
  // Size and weight share one key: 24 bold is 49. References to map elements survive later
  // insertions, so layout can hold a Face while others are added.
  Face& f = faces_[px * 2 + (bold ? 1 : 0)];
  if (!f.font) {
    f.font = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), px);
    // Without a usable bold font, bold text is drawn in the regular one.
    if (!f.font && bold) f.font = TTF_OpenFont(regularPath_.c_str(), px);
    if (f.font) {
      TTF_SetFontKerning(f.font, 1);
      TTF_SetFontHinting(f.font, TTF_HINTING_LIGHT);
      f.height = TTF_FontHeight(f.font);
      f.ascent = TTF_FontAscent(f.font);
    }
  }
  return f;
}

// Looks in the face's Latin-1 table, then in the map, and only then rasterises. The reference
// returned is into glyphs_ and lasts until the next reset.
const GlyphAtlas::Glyph& GlyphAtlas::glyph(Face& f, int px, bool bold, char32_t cp) {
  if (cp < 256 && !f.latin.empty() && f.latin[cp]) return *f.latin[cp];
  // px is at most 256, so size and weight stay well below bit 20, where the code point starts.
  const std::uint64_t key =
      (static_cast<std::uint64_t>(cp) << 20) | (static_cast<std::uint64_t>(px) << 1) | (bold ? 1u : 0u);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return remember(f, cp, it->second);
  Glyph g{0, 0, 0, 0, 0, 0, 0};
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(f.font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
  // A space needs only its advance and takes no room in the texture.
  if (cp != ' ' && f.font) {
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f.font, cp, SDL_Color{255, 255, 255, 255});
    if (s) {
      // RGBA32 puts the bytes in the order R, G, B, A on any machine, so the copy below can take
      // coverage from byte 3.
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(s);
      if (rgba) {
        const int w = rgba->w, h = rgba->h;
        // No room left on this shelf: the next one starts below its tallest glyph, with two texels
        // between them so that filtering does not mix neighbours.
        if (penX_ + w + 2 > kSize) {
          penX_ = 4;
          penY_ += rowHeight_ + 2;
          rowHeight_ = 0;
        }
        if (penY_ + h + 2 > shapesTop_) {
          // Full: start over; the caller's layout is redone next frame.
          SDL_FreeSurface(rgba);
          reset();
          return glyphs_[key] = g;  // not remembered: the atlas is new
        }
        SDL_LockSurface(rgba);
        for (int y = 0; y < h; ++y) {
          const auto* row =
              static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
          for (int x = 0; x < w; ++x)
            pixels_[static_cast<std::size_t>(penY_ + y) * kSize + penX_ + x] = row[x * 4 + 3];
        }
        SDL_UnlockSurface(rgba);
        g.u0 = static_cast<float>(penX_) / kSize;
        g.v0 = static_cast<float>(penY_) / kSize;
        g.u1 = static_cast<float>(penX_ + w) / kSize;
        g.v1 = static_cast<float>(penY_ + h) / kSize;
        g.w = w, g.h = h;
        penX_ += w + 2;
        rowHeight_ = std::max(rowHeight_, h);
        dirty_ = true;
        SDL_FreeSurface(rgba);
      }
    }
  }
  return remember(f, cp, glyphs_[key] = g);
}

// `g` must be the element inside glyphs_, not a local copy, because its address is kept.
const GlyphAtlas::Glyph& GlyphAtlas::remember(Face& f, char32_t cp, const Glyph& g) {
  if (cp < 256) {
    if (f.latin.empty()) f.latin.assign(256, nullptr);
    f.latin[cp] = &g;  // map nodes stay put until reset()
  }
  return g;
}

int GlyphAtlas::kerning(Face& f, int px, bool bold, char32_t left, char32_t right) {
  // The font's kerning lookup costs a search a pair; each pair is asked once.
  if (left < 128 && right < 128) {
    // 127 means not asked yet, and real values are clamped to ±126 so they cannot be taken for it.
    // The table belongs to one face, so size and weight need no place in the index.
    if (f.asciiKerning.empty()) f.asciiKerning.assign(128 * 128, 127);
    std::int8_t& k = f.asciiKerning[left * 128 + right];
    if (k == 127)
      k = static_cast<std::int8_t>(
          std::clamp(TTF_GetFontKerningSizeGlyphs32(f.font, left, right), -126, 126));
    return k;
  }
  // Each code point has 21 bits, and size with weight fits in the low 10 (at most 513), so the
  // fields cannot overlap.
  const std::uint64_t key = (static_cast<std::uint64_t>(left & 0x1fffff) << 31) |
                            (static_cast<std::uint64_t>(right & 0x1fffff) << 10) |
                            (static_cast<std::uint64_t>(px) << 1) | (bold ? 1u : 0u);
  if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
  const int k = TTF_GetFontKerningSizeGlyphs32(f.font, left, right);
  kerning_.emplace(key, k);
  return k;
}

// Places quads from the left in one pass, moving a word down when it crosses the wrap width, then
// centres the lines. If the first face has no font the block is left empty.
void GlyphAtlas::layout(std::string_view text, const TextStyle& style, TextBlock& out) {
  out.quads.clear();
  out.width = out.height = 0;
  const int px = std::clamp(static_cast<int>(std::lround(style.px)), 4, 256);
  // Compared after each glyph lookup to notice a reset, which makes the quads gathered so far
  // point at cleared texels.
  const std::uint64_t generation = generation_;
  bool bold = style.bold;
  Color color = style.color;
  Color colorStack[8];
  int colorDepth = 0;
  Face* f = &face(px, bold);
  if (!f->font) return;
  // Taken from the first face and used for every line, also where a tag changes the weight.
  const float lineHeight = static_cast<float>(f->height);
  float penX = 0, penY = 0;
  std::size_t lineStart = 0;  // first quad of the current line
  std::size_t wordStart = 0;  // first quad of the current word
  float wordStartX = 0;
  char32_t prev = 0;
  bool prevBold = bold;
  // Lines are centred once their widths are known, at the end.
  auto& lines = lines_;
  lines.clear();
  // Closes the line holding quads lineStart up to but not including `upTo`, widens the block if
  // needed and starts the next line there.
  auto endLine = [&](std::size_t upTo, float lineWidth) {
    lines.push_back({lineStart, upTo, lineWidth});
    out.width = std::max(out.width, lineWidth);
    lineStart = upTo;
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if (style.rich && text[i] == '<') {
      const std::size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        if (tag == "b")
          bold = true;
        else if (tag == "/b")
          bold = style.bold;
        else if (tag.substr(0, 6) == "color=") {
          Color c;
          std::string_view v = tag.substr(6);
          if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
          if (parseColor(v, c)) {
            if (colorDepth < 8) colorStack[colorDepth++] = color;
            color = c;
          } else {
            known = false;
          }
        } else if (tag == "/color") {
          // A closing tag with no open colour falls back to the style's colour.
          color = colorDepth > 0 ? colorStack[--colorDepth] : style.color;
        } else if (tag == "i" || tag == "/i" || tag.substr(0, 5) == "size=" || tag == "/size") {
          // Shown as plain text of the label's size and slant.
        } else {
          known = false;
        }
        // An unknown tag, or a < with no closing >, falls through and is drawn as ordinary text.
        if (known) {
          f = &face(px, bold);
          if (!f->font) return;
          i = close + 1;
          continue;
        }
      }
    }
    const char32_t cp = nextCodePoint(text, i);
    if (cp == '\n') {
      endLine(out.quads.size(), penX);
      penX = 0;
      penY += lineHeight;
      prev = 0;
      wordStart = out.quads.size();
      wordStartX = 0;
      continue;
    }
    // Pairs are kerned only within one weight, since the two weights are separate fonts; prev is 0
    // at the start of the text and after a newline.
    if (prev && prevBold == bold) penX += static_cast<float>(kerning(*f, px, bold, prev, cp));
    const Glyph& g = glyph(*f, px, bold, cp);
    if (generation_ != generation) {
      // The atlas started over under this layout: do it again on a clean one.
      layout(text, style, out);
      return;
    }
    if (cp == ' ') {
      // The next word starts after the space. A space never causes a break itself, even past the
      // wrap width.
      wordStart = out.quads.size();
      wordStartX = penX + static_cast<float>(g.advance);
    } else if (style.wrapWidth > 0 && penX + static_cast<float>(g.advance) > style.wrapWidth &&
               wordStartX > 0) {
      // Move the current word to a new line.
      const float lineWidth = wordStartX;
      endLine(wordStart, lineWidth);
      for (std::size_t k = wordStart; k < out.quads.size(); ++k) {
        out.quads[k].x -= wordStartX;
        out.quads[k].y += lineHeight;
      }
      penX -= wordStartX;
      penY += lineHeight;
      wordStartX = 0;
    }
    // Glyphs without a picture add no quad but still move the pen.
    if (g.w > 0)
      out.quads.push_back(
          {penX, penY, static_cast<float>(g.w), static_cast<float>(g.h), g.u0, g.v0, g.u1, g.v1, color});
    penX += static_cast<float>(g.advance);
    prev = cp;
    prevBold = bold;
  }
  // The last line has no newline to close it. Empty text also passes here and gives a block of
  // width 0, one line high.
  endLine(out.quads.size(), penX);
  out.height = penY + lineHeight;
  // Waits until the widest line is known: in a block 200 wide, a line of 120 moves right by 40.
  for (const auto& line : lines)
    for (std::size_t k = line.first; k < line.last; ++k) out.quads[k].x += (out.width - line.width) * 0.5f;
}

}  // namespace boleia
