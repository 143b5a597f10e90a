/*
 * Turns finger presses, moves and releases, and typed text, into calls on the interface's widgets.
 * A press is hit-tested against the layout and ties the finger to the object it landed on; later
 * moves and the release go to that object wherever the finger is, using its rectangle in the
 * layout passed in. One input field at a time has the focus, and text editing works on it alone.
 */
#include "platform/ui/UiPointer.hpp"

#include <algorithm>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/ui/PointerDrag.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiLayout.hpp"
#include "platform/ui/Widget.hpp"

namespace boleia {

namespace {
// The finger's place to every enabled drag follower of the object.
void dragTo(GameObject& object, float x, float y, const UiRect& rect) {
  for (const auto& c : object.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* follower = dynamic_cast<PointerDragHandler*>(c.get())) follower->onPointerDrag(x, y, rect);
  }
}

// The engine's input listener, reached through an object of its scenes.
InputTap* tapOf(const GameObject* object) {
  return object ? object->engine().input().tap() : nullptr;
}
}  // namespace

void UiPointer::down(std::int64_t finger, float x, float y, const UiLayout& layout) {
  const UiElement* hit = layout.hitTest(x, y);
  if (!hit) {
    if (InputField* field = focused_.get()) {
      PointerPlaceScope place(tapOf(&field->gameObject()), {finger, x, y});
      submit();
    }
    return;
  }
  GameObject& object = *hit->object;
  PointerPlaceScope place(tapOf(&object), {finger, x, y});
  // Another field's edit is entered before this press takes effect; pressing the focused field
  // again keeps its focus.
  if (focused_ && &focused_->gameObject() != &object) submit();
  // Recorded before the press handlers run, so held() is already true for the object inside them.
  fingers_.push_back({finger, ObjectRef<>(&object)});
  pressWidget(object);
  if (hit->kind == UiKind::Slider) slideTo(object, x, layout);
  if (hit->kind == UiKind::Image) dragTo(object, x, y, hit->rect);
  if (hit->kind == UiKind::InputField) {
    auto* field = object.getComponent<InputField>();
    if (field && field->isInteractable()) {
      focused_ = ComponentRef<InputField>(field);
      allSelected_ = false;
    }
  }
}

void UiPointer::move(std::int64_t finger, float x, float y, const UiLayout& layout) {
  for (Finger& f : fingers_) {
    if (f.id != finger) continue;
    GameObject* o = f.object.get();
    if (!o) continue;
    if (o->getComponent<Slider>()) {
      PointerPlaceScope place(tapOf(o), {finger, x, y});
      // Sliding goes on when the finger leaves the rectangle, as slideTo clamps the value.
      slideTo(*o, x, layout);
    } else if (const UiElement* e = layout.find(o); e && e->kind == UiKind::Image) {
      dragTo(*o, x, y, e->rect);
    }
  }
}

void UiPointer::up(std::int64_t finger, float x, float y, const UiLayout& layout) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == finger; });
  if (it == fingers_.end()) return;
  GameObject* object = it->object.get();
  // The pointer is read first because erasing invalidates the iterator; erasing before the
  // handlers means held() no longer counts this finger.
  fingers_.erase(it);
  if (!object) return;
  PointerPlaceScope place(tapOf(object), {finger, x, y});
  const UiElement* e = layout.find(object);
  // Lifted away from the widget: its press handlers still hear the release,
  // but a button is clicked only by a release over it.
  if (e && e->rect.contains(x, y)) {
    releaseWidget(*object);
  } else {
    liftWidget(*object);
  }
}

void UiPointer::cancelAll() {
  // No release or lift reaches the widgets, and a later up for these fingers finds no entry and
  // returns. The focus stays.
  fingers_.clear();
}

bool UiPointer::held(const GameObject* object) const {
  for (const Finger& f : fingers_)
    if (f.object.get() == object) return true;
  return false;
}

void UiPointer::slideTo(GameObject& object, float x, const UiLayout& layout) {
  auto* slider = object.getComponent<Slider>();
  const UiElement* e = layout.find(&object);
  if (!slider || !e || e->rect.w <= 0) return;
  // With a rectangle at x 100, 200 wide, a finger at 150 gives 0.25, so a range of 0 to 8 slides
  // to 2.
  const float t = std::clamp((x - e->rect.x) / e->rect.w, 0.f, 1.f);
  slider->slide(slider->minValue() + t * (slider->maxValue() - slider->minValue()));
}

void UiPointer::typeText(std::string_view utf8) {
  InputField* field = focused_.get();
  if (!field || !field->isInteractable()) return;
  std::string text = allSelected_ ? std::string() : field->text();
  text.append(utf8);
  allSelected_ = false;
  // The event carries the field's whole new text, not just the typed part.
  InputTapScope tap(tapOf(&field->gameObject()),
                    {.kind = InputEvent::Kind::Text, .target = &field->gameObject(), .text = text});
  field->setText(text);
}

void UiPointer::backspace() {
  InputField* field = focused_.get();
  if (!field || !field->isInteractable()) return;
  std::string text = field->text();
  if (allSelected_) {
    text.clear();
  } else {
    // Remove the last code point, not the last byte.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xc0) == 0x80) text.pop_back();
    // The loop stops at the lead byte: for C3 A9 it drops A9, and this drops C3. An ASCII
    // character loses just this one byte.
    if (!text.empty()) text.pop_back();
  }
  allSelected_ = false;
  InputTapScope tap(tapOf(&field->gameObject()),
                    {.kind = InputEvent::Kind::Text, .target = &field->gameObject(), .text = text});
  field->setText(text);
}

void UiPointer::submit() {
  if (InputField* field = focused_.get()) {
    const std::string text = field->text();
    field->enterText(text);
  }
  // Also runs when the field is gone, so no stale selection is left.
  unfocus();
}

void UiPointer::unfocus() {
  focused_.reset();
  allSelected_ = false;
}

}  // namespace boleia
