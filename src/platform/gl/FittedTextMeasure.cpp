/*
 * Measures a text by fitting it to its element's room and reading back the resulting block.
 */
#include "platform/gl/FittedTextMeasure.hpp"

#include <cstdlib>

namespace boleia {

std::string interfaceFontFile(bool bold) {
  const char* dir = std::getenv("BOLEIA_FONT_DIR");
  // An empty variable counts as unset; dir is tested first because getenv may return null.
  const std::string folder = dir && *dir ? dir : "/usr/share/fonts/truetype/dejavu";
  return folder + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
}

FittedTextMeasure::FittedTextMeasure(const std::string& regularFont, const std::string& boldFont)
    : atlas_(regularFont, boldFont) {}

MeasuredText FittedTextMeasure::measure(const UiElement& e, const std::string& text) {
  const TextRoom room = textRoom(e);
  TextStyle style;
  style.px = e.fontPx;
  style.bold = e.bold;
  style.rich = e.rich;
  style.wrapWidth = room.wrap;
  // Must run before lastPx() and the block's size are read; block_ is reused by every call, so
  // calls on one object must not overlap.
  const TextFit fit = fitter_.fit(text, style, TextBox{room.width, room.height, e.minFontPx}, block_);
  MeasuredText m;
  // Only an ellipsised fit counts as cut.
  m.cut = fit == TextFit::Ellipsised;
  m.px = fitter_.lastPx();
  m.width = block_.width;
  m.height = block_.height;
  return m;
}

}  // namespace boleia
