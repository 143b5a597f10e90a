/*
 * Converts colours to and from hexadecimal text. Writing reduces each channel to one byte, so a
 * channel within 0..1 can read back up to half a step of 1/255 away from where it started.
 */
#include "paint/HtmlColor.hpp"

#include <algorithm>
#include <cmath>

namespace boleia {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int toByte(float channel) {
  // A comparison with NaN is false, so the negated test catches it; `channel <= 0` would let it
  // through to lround.
  if (!(channel > 0.f)) return 0;  // NaN too
  return static_cast<int>(std::lround(std::min(channel, 1.f) * 255.f));
}

}  // namespace

void toHtmlColor(const Color& color, std::string& out) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out.assign(9, '#');
  const float channels[4] = {color.r, color.g, color.b, color.a};
  for (std::size_t i = 0; i < 4; ++i) {
    const int v = toByte(channels[i]);
    // High half first: 128 gives 8 and 0, written "80".
    out[1 + 2 * i] = kDigits[v >> 4];
    out[2 + 2 * i] = kDigits[v & 15];
  }
}

std::string toHtmlColor(const Color& color) {
  std::string out;
  toHtmlColor(color, out);
  return out;
}

std::optional<Color> parseHtmlColor(std::string_view text) {
  if (text.empty() || text.front() != '#') return std::nullopt;
  text.remove_prefix(1);
  const std::size_t n = text.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  // Checked before any conversion, so the −1 of hexDigit cannot enter the sums below.
  for (char c : text)
    if (hexDigit(c) < 0) return std::nullopt;
  const bool shortForm = n <= 4;
  const std::size_t count = shortForm ? n : n / 2;
  float channels[4] = {1.f, 1.f, 1.f, 1.f};
  for (std::size_t i = 0; i < count; ++i) {
    // Times 17 repeats the digit: "8" gives 136, the same as "88".
    const int v = shortForm ? hexDigit(text[i]) * 17 : hexDigit(text[2 * i]) * 16 + hexDigit(text[2 * i + 1]);
    channels[i] = static_cast<float>(v) / 255.f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace boleia
