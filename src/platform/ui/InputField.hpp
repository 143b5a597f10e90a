#pragma once
// A one-line text box the player types into.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Event.hpp"
#include "platform/ui/Widget.hpp"

namespace boleia {

class InputField : public Selectable {
 public:
  // Shown in the theme's quieter text colour while the field is empty and
  // not being typed into: what the field is for ("DIGITE O CÓDIGO").
  std::string placeholder;

  const std::string& text() const { return text_; }
  // Runs the value-changed event when the text changes.
  void setText(std::string_view text);
  void setTextWithoutNotify(std::string_view text);
  // Bumped by every change of the text; starts at 1.
  std::uint64_t revision() const { return revision_; }

  ValueEvent<std::string>& onValueChanged() { return onValueChanged_.get(); }
  // Runs when the player finishes editing.
  ValueEvent<std::string>& onEndEdit() { return onEndEdit_.get(); }

  // The player types `text` as the whole content and finishes editing: when
  // the field is reachable and interactable, setText then the end-edit
  // event. Returns whether it was.
  bool enterText(std::string_view text);

 private:
  friend struct InputFieldFields;
  bool assign(std::string_view text);

  std::string text_;
  std::uint64_t revision_ = 1;
  EventSlot<ValueEvent<std::string>> onValueChanged_;
  EventSlot<ValueEvent<std::string>> onEndEdit_;
};

}  // namespace boleia
