#pragma once
// SVG documents drawn into coverage masks by librsvg (with cairo), for the
// interface's icons: the document's view box is fitted into a square of the
// size asked, and what comes out is each pixel's coverage (the alpha the
// drawing leaves, 0 to 255), rows top down. librsvg and cairo stay inside
// this file's implementation.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace boleia {

// The coverage of `document` in a `size` × `size` square into `out`. A
// document librsvg cannot read (damaged, empty, not SVG) or a size outside
// 1 to 1024 gives false, `out` empty and the reason in `error`.
bool rasteriseSvg(std::string_view document, int size, std::vector<std::uint8_t>& out, std::string& error);

}  // namespace boleia
