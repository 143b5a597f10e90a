#pragma once
// Measures interface texts the way UiRenderer draws them (the same fonts,
// sizes, box and fitting rules), without a window or OpenGL: the layout
// check's TextMeasure for the validator and the runner.

#include <string>

#include "platform/gl/GlyphAtlas.hpp"
#include "platform/gl/TextFitter.hpp"
#include "platform/ui/LayoutCheck.hpp"

namespace boleia {

// The interface's DejaVu Sans, regular or bold ($BOLEIA_FONT_DIR overrides
// the folder).
std::string interfaceFontFile(bool bold);

class FittedTextMeasure : public TextMeasure {
 public:
  // Throws std::runtime_error when the fonts cannot be opened.
  FittedTextMeasure() : FittedTextMeasure(interfaceFontFile(false), interfaceFontFile(true)) {}
  FittedTextMeasure(const std::string& regularFont, const std::string& boldFont);

  MeasuredText measure(const UiElement& element, const std::string& text) override;

 private:
  GlyphAtlas atlas_;
  TextFitter fitter_{atlas_};
  TextBlock block_;
};

}  // namespace boleia
