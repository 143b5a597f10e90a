/*
 * Holds a text box's content and tells listeners about changes. The setters go through assign,
 * which compares first and bumps the revision only for a real change. setText adds the
 * value-changed event; enterText, the player's way in, adds the test for being reachable and the
 * end-edit event.
 */
#include "platform/ui/InputField.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

struct InputFieldFields {
  static constexpr auto text = &InputField::text_;
  static constexpr auto onValueChanged = &InputField::onValueChanged_;
  static constexpr auto onEndEdit = &InputField::onEndEdit_;
};

BOLEIA_COMPONENT(InputField) {
  t.field("rect", &Widget::layout);
  t.field("interactable", &InputField::interactable);
  t.field("text", InputFieldFields::text);
  t.field("placeholder", &InputField::placeholder);
  t.field("onValueChanged", InputFieldFields::onValueChanged);
  t.field("onEndEdit", InputFieldFields::onEndEdit);
}

bool InputField::assign(std::string_view text) {
  if (std::string_view(text_) == text) return false;
  text_.assign(text.data(), text.size());
  ++revision_;
  return true;
}

void InputField::setText(std::string_view text) {
  if (!assign(text)) return;
  // Listeners get the text as it was set, even if one of them changes it.
  const std::string value = text_;
  fire(onValueChanged_, "onValueChanged", value);
}

void InputField::setTextWithoutNotify(std::string_view text) {
  assign(text);
}

bool InputField::enterText(std::string_view text) {
  if (!reachable() || !isInteractable()) return false;
  // Stays alive until the function returns, so both events below run within it.
  InputTapScope tap(engine().input().tap(),
                    {.kind = InputEvent::Kind::Enter, .target = &gameObject(), .text = text});
  setText(text);
  // Read back from the field because a value-changed listener may have altered the text. End-edit
  // fires even when the text entered equals the old one.
  const std::string value = text_;
  fire(onEndEdit_, "onEndEdit", value);
  return true;
}

}  // namespace boleia
