#pragma once
// Fits a text into a box, the way every label and button shows its text: at
// its own size when it fits; else smaller, down to a minimum size; at the
// minimum, wrapped at spaces onto more lines when they fit the box's height;
// else on one line cut short with an ellipsis ("…"). What comes out is never
// wider or taller than the box (a box too small for even the ellipsis shows
// nothing).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gl/GlyphAtlas.hpp"

namespace boleia {

enum class TextFit : std::uint8_t { Fits, Shrunk, Wrapped, Ellipsised };

struct TextBox {
  float width = 0.f, height = 0.f;  // pixels
  float minPx = 12.f;               // the smallest text size the box may take
};

class TextFitter {
 public:
  explicit TextFitter(GlyphAtlas& atlas) : atlas_(atlas) {}

  // Lays `text` out in `out` as it fits `box`, starting from `style` (its
  // size and wrap width); returns which rule it took. Only a text that
  // changed needs this again: it may lay the text out a few times.
  TextFit fit(std::string_view text, TextStyle style, const TextBox& box, TextBlock& out);
  // The text size in pixels the last fit() ended at.
  float lastPx() const { return px_; }

 private:
  bool fits(const TextBlock& block, const TextBox& box) const;
  // `text` cut after `bytes` bytes, with the ellipsis.
  void layoutCut(std::string_view text, std::size_t bytes, const TextStyle& style, TextBlock& out);

  GlyphAtlas& atlas_;
  float px_ = 0.f;
  std::string cut_;                 // reused for the text cut short
  std::vector<std::size_t> stops_;  // where the text may be cut (byte offsets)
};

}  // namespace boleia
