/*
 * Examines a laid-out interface for faults a player would notice in its texts, its controls and
 * its fit on the screen. A first pass tests the visible elements one by one and gathers them in
 * drawn_; a second compares those in pairs. Elements up to the last blocking panel are still
 * tested alone but left out of the pairs. With `within` set, faults are reported only for that
 * object and what lies under it. drawn_ is cleared and refilled by each call, so one checker
 * cannot run two checks at once.
 */
#include "platform/ui/LayoutCheck.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Widget.hpp"

namespace boleia {

namespace {

// Rounding of a pixel either way is no fault.
constexpr float kSlack = 1.f;

bool control(const UiElement& e) {
  return e.kind == UiKind::Button || e.kind == UiKind::Slider || e.kind == UiKind::InputField;
}

// Takes the width and height of the shared area, and both must exceed the slack: spans 0..100 and
// 99..200 share one pixel and do not count.
bool overlap(const UiRect& a, const UiRect& b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > kSlack && h > kSlack;
}

// An object counts as under itself; a null object is under nothing.
bool under(const GameObject* o, const GameObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

std::string box(const UiRect& r) {
  auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
  return "[" + n(r.x) + ", " + n(r.y) + ", " + n(r.w) + ", " + n(r.h) + "]";
}

std::string pathOf(const UiElement& e) {
  return e.object ? e.object->path() : std::string("?");
}

// A panel takes every touch only while its group blocks them.
bool blocks(const UiElement& e) {
  // The cast gives null for a panel whose widget is not a canvas group, and such a panel blocks.
  const auto* group = dynamic_cast<const CanvasGroup*>(e.widget);
  return e.kind == UiKind::Panel && (!group || group->blocksRaycasts);
}

}  // namespace

std::string LayoutFault::text() const {
  const char* what = "";
  switch (kind) {
    case LayoutFaultKind::TextCut:
      what = "text cut short";
      break;
    case LayoutFaultKind::TextTooSmall:
      what = "text shrunk below the smallest size";
      break;
    case LayoutFaultKind::TextOverlap:
      what = "text drawn over";
      break;
    case LayoutFaultKind::Overlap:
      what = "overlaps";
      break;
    case LayoutFaultKind::OffScreen:
      what = "partly off the screen";
      break;
    case LayoutFaultKind::SmallTarget:
      what = "smaller than a fingertip";
      break;
  }
  // Reads, for example, "Menu/Ok: overlaps Menu/Back"; the other path and the detail are left out
  // when empty.
  std::string s = path + ": " + what;
  if (!other.empty()) s += " " + other;
  if (!detail.empty()) s += " (" + detail + ")";
  return s;
}

float LayoutCheck::minTouchPx(int width, int height) {
  // The height of the largest 16:9 area that fits the window, so a tall window is judged by its
  // width: 1920x1080 asks for 110 px, 1080x1920 (607.5 high here) for about 62.
  const float h = std::min(static_cast<float>(height), static_cast<float>(width) * 9.f / 16.f);
  return 110.f * h / 1080.f;
}

void LayoutCheck::check(const UiLayout& layout, int width, int height, std::vector<LayoutFault>& out,
                        const GameObject* within) {
  const auto& elements = layout.elements();
  std::size_t lastPanel = 0;
  bool anyPanel = false;
  for (std::size_t i = 0; i < elements.size(); ++i)
    if (blocks(elements[i])) lastPanel = i, anyPanel = true;
  const float touch = minTouchPx(width, height);
  // Inside the safe area (the whole window when the screen has no notch).
  const UiRect& safe = layout.safeRect();
  const UiRect screen{safe.x, safe.y, safe.x + safe.w, safe.y + safe.h};  // x0, y0, x1, y1
  drawn_.clear();
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const UiElement& e = elements[i];
    if (e.kind == UiKind::Panel || e.alpha <= 0.001f) continue;
    const bool inScope = !within || under(e.object, within);
    // Live means after the last blocking panel in the list: with such panels at 3 and 7, only
    // elements from 8 on. Without one, every element is live.
    Drawn d{&e, e.rect, !anyPanel || i > lastPanel, inScope};
    if (e.kind == UiKind::Label) {
      const std::string* s = elementText(e);
      // A label with no text, or with no measurer to size it, has no box to test and is left out
      // of both passes.
      if (!s || s->empty() || !text_) continue;
      const MeasuredText m = text_->measure(e, *s);
      // A text that is cut gets this one fault, even if it is also too small.
      if (inScope && m.cut)
        out.push_back({LayoutFaultKind::TextCut, pathOf(e), "", "\"" + *s + "\" in " + box(e.rect)});
      else if (inScope && m.px + 0.01f < layout.minTextPx())
        out.push_back(
            {LayoutFaultKind::TextTooSmall, pathOf(e), "", std::to_string(static_cast<int>(m.px)) + " px"});
      // A button's or field's text stays inside it (the fitter sees to
      // that): its control stands for it in the rules below.
      if (m.width <= 0 || m.height <= 0 || e.onButton) continue;
      // The text's own extent, centred in the label, replaces the label's rectangle, so empty
      // space around a short text raises no fault: 100 px of text in a 300 px label at x 0 spans
      // 100 to 200.
      d.box = UiRect{e.rect.x + (e.rect.w - m.width) * 0.5f, e.rect.y + (e.rect.h - m.height) * 0.5f, m.width,
                     m.height};
    }
    if (!inScope) {
      drawn_.push_back(d);
      continue;
    }
    const UiRect& r = d.box;
    if (r.x < screen.x - kSlack || r.y < screen.y - kSlack || r.x + r.w > screen.w + kSlack ||
        r.y + r.h > screen.h + kSlack)
      out.push_back({LayoutFaultKind::OffScreen, pathOf(e), "",
                     box(r) + " on " + std::to_string(width) + "x" + std::to_string(height)});
    // A slider or button set never to take a touch is a gauge, not a control.
    const auto* selectable = dynamic_cast<const Selectable*>(e.widget);
    // The shorter side decides. The half pixel agrees with the rounding in the message: against
    // 110, a side of 109.6 passes and one of 109.4 is reported as 109.
    if (control(e) && (!selectable || selectable->interactable) && std::min(r.w, r.h) + 0.5f < touch)
      out.push_back({LayoutFaultKind::SmallTarget, pathOf(e), "",
                     std::to_string(static_cast<int>(std::lround(std::min(r.w, r.h)))) + " px, at least " +
                         std::to_string(static_cast<int>(std::ceil(touch - 0.5f)))});
    drawn_.push_back(d);
  }
  // Pairs seen at once: controls on controls, texts on texts and on controls
  // they do not belong to.
  for (std::size_t i = 0; i < drawn_.size(); ++i) {
    const Drawn& a = drawn_[i];
    if (!a.live) continue;
    // Starting past i visits each pair once. b is the later element, so a fault carries its path
    // and names the earlier one as the other.
    for (std::size_t j = i + 1; j < drawn_.size(); ++j) {
      const Drawn& b = drawn_[j];
      if (!b.live || (!a.inScope && !b.inScope) || (within && !(a.inScope && b.inScope))) continue;
      const UiElement& ea = *a.element;
      const UiElement& eb = *b.element;
      const bool textA = ea.kind == UiKind::Label, textB = eb.kind == UiKind::Label;
      // Without a text, only two controls can clash; an image behind a button is no fault.
      if (!textA && !textB) {
        if (control(ea) && control(eb) && overlap(a.box, b.box))
          out.push_back({LayoutFaultKind::Overlap, pathOf(eb), pathOf(ea), ""});
        continue;
      }
      // A text and its own widget (a button's label, a field's text).
      if (textA != textB) {
        const UiElement& t = textA ? ea : eb;
        const UiElement& w = textA ? eb : ea;
        // A text may lie on anything that is not a control, such as a backdrop, and on the control
        // that it sits under or shares a widget with.
        if (!control(w) || under(t.object, w.object) || t.widget == w.widget) continue;
      }
      if (overlap(a.box, b.box)) out.push_back({LayoutFaultKind::TextOverlap, pathOf(eb), pathOf(ea), ""});
    }
  }
}

}  // namespace boleia
