#include "platform/gl/TextFitter.hpp"

#include <algorithm>
#include <cmath>

namespace boleia {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // "…"
constexpr float kSlack = 0.5f;                          // pixels of rounding let through

}  // namespace

bool TextFitter::fits(const TextBlock& block, const TextBox& box) const {
  return block.width <= box.width + kSlack && block.height <= box.height + kSlack;
}

void TextFitter::layoutCut(std::string_view text, std::size_t bytes, const TextStyle& style, TextBlock& out) {
  std::string_view kept = text.substr(0, bytes);
  while (!kept.empty() && (kept.back() == ' ' || kept.back() == '\n')) kept.remove_suffix(1);
  cut_.assign(kept.data(), kept.size());
  cut_.append(kEllipsis);
  atlas_.layout(cut_, style, out);
}

TextFit TextFitter::fit(std::string_view text, TextStyle style, const TextBox& box, TextBlock& out) {
  px_ = style.px;
  atlas_.layout(text, style, out);
  if (fits(out, box) || text.empty()) return TextFit::Fits;
  // Smaller: straight to the size the box's tighter side allows, then down a
  // pixel at a time (kerning and rounding make sizes not quite proportional).
  const float minPx = std::min(style.px, std::max(1.f, box.minPx));
  const float ratio =
      std::min(out.width > 0 ? box.width / out.width : 1.f, out.height > 0 ? box.height / out.height : 1.f);
  float px = std::clamp(std::floor(style.px * ratio), minPx, style.px);
  for (;;) {
    style.px = px_ = px;
    atlas_.layout(text, style, out);
    if (fits(out, box)) return TextFit::Shrunk;
    if (px <= minPx) break;
    px = std::max(minPx, px - 1.f);
  }
  // At the smallest size: onto more lines, where the box is tall enough.
  if (style.wrapWidth <= 0 || style.wrapWidth > box.width) {
    TextStyle wrapped = style;
    wrapped.wrapWidth = box.width;
    atlas_.layout(text, wrapped, out);
    if (fits(out, box)) return TextFit::Wrapped;
  }
  // One line, cut at the longest run of whole characters (outside markup)
  // that fits with the ellipsis.
  style.wrapWidth = 0;
  stops_.clear();
  bool inTag = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (style.rich && c == '<') inTag = true;
    if (!inTag && (c & 0xc0) != 0x80) stops_.push_back(i);
    if (style.rich && c == '>') inTag = false;
  }
  std::size_t lo = 0, hi = stops_.size();  // stops_[lo] fits when lo > 0; stops_[hi] does not
  while (hi - lo > 1) {
    const std::size_t mid = (lo + hi) / 2;
    layoutCut(text, stops_[mid], style, out);
    if (fits(out, box))
      lo = mid;
    else
      hi = mid;
  }
  layoutCut(text, lo > 0 ? stops_[lo] : 0, style, out);
  if (!fits(out, box)) {
    out.quads.clear();
    out.width = out.height = 0;
  }
  return TextFit::Ellipsised;
}

}  // namespace boleia
