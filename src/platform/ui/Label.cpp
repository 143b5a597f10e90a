/*
 * Registers the two label components and stores new text; assignText does not compare, so it must
 * be reached through setText, which does, or the revision would move without a change.
 */
#include "platform/ui/Label.hpp"

#include "platform/core/Reflection.hpp"

namespace boleia {

struct LabelFields {
  static constexpr auto text = &Label::text_;
};

BOLEIA_COMPONENT(TextLabel) {
  t.field("rect", &Widget::layout);
  t.field("text", LabelFields::text);
  t.field("color", &TextLabel::color);
  t.field("fontSize", &TextLabel::fontSize);
}

BOLEIA_COMPONENT(RichTextLabel) {
  t.field("rect", &Widget::layout);
  t.field("text", LabelFields::text);
  t.field("color", &RichTextLabel::color);
  t.field("fontSize", &RichTextLabel::fontSize);
}

void Label::assignText(std::string_view text) {
  text_.assign(text.data(), text.size());  // keeps the buffer when it fits
  ++revision_;
}

}  // namespace boleia
