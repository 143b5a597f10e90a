#pragma once
// Text labels. Setting the text a label already shows costs a comparison and
// nothing else (some components set it every frame); a real change reuses the
// label's buffer when it fits and bumps the revision the renderer watches.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Color.hpp"
#include "platform/ui/Widget.hpp"

namespace boleia {

class Label : public Widget {
 public:
  Color color = Color::black();
  // Scene field "fontSize": the text's size in reference units (0: the
  // theme's size for where the label is: a title, a caption, a button).
  float fontSize = 0.f;

  const std::string& text() const { return text_; }
  void setText(std::string_view text) {
    if (std::string_view(text_) == text) return;
    assignText(text);
  }
  // Starts at 1; bumped by every change of the text.
  std::uint64_t revision() const { return revision_; }

 private:
  friend struct LabelFields;
  void assignText(std::string_view text);

  std::string text_;
  std::uint64_t revision_ = 1;
};

// Plain text.
class TextLabel : public Label {};

// Text with inline markup (bold, colour, size tags) for the renderer.
class RichTextLabel : public Label {};

}  // namespace boleia
