#pragma once
// Colours written as text the way web pages write them: "#RRGGBBAA".

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Color.hpp"

namespace boleia {

// "#" and eight upper-case hexadecimal digits, red, green, blue and alpha.
// Each channel is clamped to 0..1, scaled to 0..255 and rounded to the
// nearest whole number (halves up), so 0.5 reads back as 128/255.
std::string toHtmlColor(const Color& color);
// Writes into `out` (kept between calls, so a steady caller allocates nothing).
void toHtmlColor(const Color& color, std::string& out);

// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA", digits of either case; alpha is
// 1 when not given. Anything else is nullopt.
std::optional<Color> parseHtmlColor(std::string_view text);

}  // namespace boleia
