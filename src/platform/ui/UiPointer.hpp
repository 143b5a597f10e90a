#pragma once
// The player's fingers (and the mouse, as finger -1) on the interface. A
// finger that goes down on a widget holds it until it lifts: a button is
// pressed then, and clicked if the finger lifts over it; a slider follows
// the finger; an input field takes the keyboard. Several fingers hold
// several widgets at once (one held while another is pressed), each
// delivered to the widgets' press handlers separately.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/ui/InputField.hpp"

namespace boleia {

class UiLayout;
struct UiElement;

class UiPointer {
 public:
  static constexpr std::int64_t kMouse = -1;

  void down(std::int64_t finger, float x, float y, const UiLayout& layout);
  void move(std::int64_t finger, float x, float y, const UiLayout& layout);
  void up(std::int64_t finger, float x, float y, const UiLayout& layout);
  // Every finger lifts without clicking (the window lost focus).
  void cancelAll();

  // The mouse's place while no button is down (the hover look), or gone
  // (it left the window, or a finger took over).
  void hover(float x, float y) { mouseX_ = x, mouseY_ = y, mouseIn_ = true; }
  void hoverGone() { mouseIn_ = false; }
  bool mouseIn() const { return mouseIn_; }
  float mouseX() const { return mouseX_; }
  float mouseY() const { return mouseY_; }

  // Held by some finger right now.
  bool held(const GameObject* object) const;
  std::size_t fingersDown() const { return fingers_.size(); }

  // The field the keyboard types into, or null.
  InputField* focused() const { return focused_.get(); }
  bool allSelected() const { return allSelected_; }
  void typeText(std::string_view utf8);
  void backspace();
  void selectAll() { allSelected_ = focused_.get() != nullptr; }
  // Return: the field's text is entered (end-edit event) and it lets go.
  void submit();
  void unfocus();

 private:
  struct Finger {
    std::int64_t id;
    ObjectRef<> object;
  };
  void slideTo(GameObject& object, float x, const UiLayout& layout);

  std::vector<Finger> fingers_;
  ComponentRef<InputField> focused_;
  bool allSelected_ = false;
  float mouseX_ = 0, mouseY_ = 0;
  bool mouseIn_ = false;
};

}  // namespace boleia
